/*
 * Runs the garage as a loop driven by events. The car's arrival opens the panel, and top-level
 * reports are counted until the fourth one saves the next body and sends the car out. Its
 * departure event then updates the skin and drives it in again, which leads back to the panel. On
 * the last body the loop rests with the panel open.
 */
#include "garage/UpdatesController.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "progress/PlayerStats.h"

void UpdatesController::Describe(TypeInfo<UpdatesController>& t) {
  t.Field("_carSkinChangeController", &UpdatesController::_carSkinChangeController);
  t.Field("_carPitstopAnimator", &UpdatesController::_carPitstopAnimator);
  t.Field("_garagePanel", &UpdatesController::_garagePanel);
  t.Field("_carSkinManager", &UpdatesController::_carSkinManager);
  t.Field("_carQualityPanel", &UpdatesController::_carQualityPanel);
  t.Method("OnMaxLevelReached", &UpdatesController::OnMaxLevelReached);
}

template struct RegisteredType<UpdatesController>;

void UpdatesController::Start() {
  _currentIndex = PlayerStats::CarSkinIndex();
  CarSkinManager* skins = _carSkinManager.Get();
  if (!skins) skins = CarSkinManager::Instance();
  if (!skins) skins = FindObjectOfType<CarSkinManager>(true);
  // Five skins give a highest index of 4; with no manager found it is 0, so no car change can
  // start.
  _maxIndex = skins ? skins->SkinCount() - 1 : 0;
  // Both subscriptions are in place before the first drive-in starts, so its arrival cannot be
  // missed.
  _carDroveIn = CarPitstopAnimatorController::CarDroveIn.Subscribe([this] { OpenGaragePanel(); });
  _carSlowlyDroveOut =
      CarPitstopAnimatorController::CarSlowlyDroveOut.Subscribe([this] { DriveInNewCar(); });
  ShowQualityCard(false);
  if (_carPitstopAnimator) _carPitstopAnimator->SlowDriveIn();
}

void UpdatesController::OnDisable() {
  _carDroveIn.Reset();
  _carSlowlyDroveOut.Reset();
}

void UpdatesController::OpenGaragePanel() {
  ShowQualityCard(true);
  if (_garagePanel) _garagePanel->Open();
}

void UpdatesController::OnMaxLevelReached() {
  ++_maxedUpdatesCount;
  if (_maxedUpdatesCount >= SkillCount && _currentIndex < _maxIndex) ChangeCar();
}

void UpdatesController::ChangeCar() {
  if (_garagePanel) _garagePanel->Close();
  // Cleared so that the next body needs four reports of its own.
  _maxedUpdatesCount = 0;
  ++_currentIndex;
  PlayerStats::SetCarSkinIndex(_currentIndex);
  PlayerStats::SetCarDurabilityLevel(1);
  PlayerStats::SetTireDurabilityLevel(1);
  PlayerStats::SetGasTankCapacityLevel(1);
  PlayerStats::SetPitstopSpeedLevel(1);
  ShowQualityCard(false);
  if (_carPitstopAnimator) _carPitstopAnimator->SlowDriveOut();
}

void UpdatesController::DriveInNewCar() {
  // The skin is updated after the departure event and before the drive-in, so the car returns in
  // its new body.
  if (_carSkinChangeController) _carSkinChangeController->UpdateCarSkin();
  if (_carPitstopAnimator) _carPitstopAnimator->SlowDriveIn();
}

void UpdatesController::ShowQualityCard(bool on) {
  if (_carQualityPanel) _carQualityPanel->gameObject()->SetActive(on);
}
