/*
 * Turns drive requests into animator states played by name, through one shared step that makes
 * sure the setup has run first. The setup also listens for the all-parts-fixed event, so a
 * finished repair starts the drive-out with no further call. The clips' end methods are registered
 * by name, and each raises the matching event for outside listeners.
 */
#include "pitstop/CarPitstopAnimatorController.h"

#include "core/StringContainer.h"
#include "pitstop/PitstopManager.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void CarPitstopAnimatorController::Describe(TypeInfo<CarPitstopAnimatorController>& t) {
  t.Method("DriveIn", &CarPitstopAnimatorController::DriveIn);
  t.Method("SlowDriveIn", &CarPitstopAnimatorController::SlowDriveIn);
  t.Method("DriveOut", &CarPitstopAnimatorController::DriveOut);
  t.Method("SlowDriveOut", &CarPitstopAnimatorController::SlowDriveOut);
  t.Method("OnCarDroveOut", &CarPitstopAnimatorController::OnCarDroveOut);
  t.Method("OnCarDroveIn", &CarPitstopAnimatorController::OnCarDroveIn);
  t.Method("OnCarDroveOutSlowly", &CarPitstopAnimatorController::OnCarDroveOutSlowly);
}

template struct RegisteredType<CarPitstopAnimatorController>;

// Runs from Awake or from the first drive call, whichever comes first; the flag keeps later calls
// from subscribing again.
void CarPitstopAnimatorController::Init() {
  if (_isInit) return;
  _animator = GetComponent<Animator>();
  _driveOutAnimName = StringContainer::CarPitStopDriveOut;
  _allPartsFixed = PitstopManager::AllPartsFixed.Subscribe([this] { DriveOut(); });
  _isInit = true;
}

void CarPitstopAnimatorController::OnDisable() { _allPartsFixed.Reset(); }

void CarPitstopAnimatorController::DriveIn() { Play(StringContainer::CarPitstopDriveIn); }

void CarPitstopAnimatorController::SlowDriveIn() { Play(StringContainer::CarPitstopSlowDriveIn); }

void CarPitstopAnimatorController::DriveOut() {
  Init();  // the drive-out name is set there
  Play(_driveOutAnimName);
}

void CarPitstopAnimatorController::SlowDriveOut() { Play(StringContainer::CarPitStopSlowDriveOut); }

void CarPitstopAnimatorController::Play(const std::string& stateName) {
  Init();
  // Without an animator the request is dropped, and no clip runs to announce its end.
  if (_animator) _animator->Play(stateName);
}
