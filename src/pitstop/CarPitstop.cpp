/*
 * Carries the race's damage into the pit stop and the result back out. Start reads the counts from
 * PlayerStats and breaks that many places; each finished repair updates a count and asks the
 * PitstopManager to check the parts. When AllPartsFixed is raised, UpdatePlayerStats writes the
 * counts back. Enabling the car also dresses it in the player's current body.
 */
#include "pitstop/CarPitstop.h"

#include <string>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"
#include "progress/CarSkinManager.h"
#include "progress/PlayerStats.h"

void CarPitstop::Describe(TypeInfo<CarPitstop>& t) {
  t.Field("_tirePlaces", &CarPitstop::_tirePlaces);
  t.Field("_firePlaces", &CarPitstop::_firePlaces);
  t.Field("_gasPlace", &CarPitstop::_gasPlace);
  t.Field("_carModel", &CarPitstop::_carModel);
  t.Field("_pistopManager", &CarPitstop::_pistopManager);
  t.Field("_tutorialController", &CarPitstop::_tutorialController);
  t.Method("OnTireFixed", &CarPitstop::OnTireFixed);
  t.Method("OnFireEliminated", &CarPitstop::OnFireEliminated);
  t.Method("OnTankIsFull", &CarPitstop::OnTankIsFull);
  t.Method("UpdatePlayerStats", &CarPitstop::UpdatePlayerStats);
}

template struct RegisteredType<CarPitstop>;

void CarPitstop::OnEnable() {
  // Subscribed here and not in Start, whose own check may already end the stop.
  _allPartsFixed = PitstopManager::AllPartsFixed.Subscribe([this] { UpdatePlayerStats(); });
  SetCarSkin();
}

void CarPitstop::OnDisable() { _allPartsFixed.Reset(); }

// Each stop starts from the car's condition as the race left it.
void CarPitstop::Start() {
  _brokenTiresCount = PlayerStats::GetBrokenTiresCount();
  BreakPlaces(_tirePlaces, _brokenTiresCount);
  _firePlacesCount = PlayerStats::GetFireCount();
  BreakPlaces(_firePlaces, _firePlacesCount);
  const bool low = PlayerStats::IsGasLow();
  _isTankFull = !low;
  // The tank is one place with a yes-or-no state, so it needs a flag and no count.
  if (low && _gasPlace) _gasPlace->BreakPart();
  CheckParts();  // with nothing broken this already ends the stop
  // The tutorial is initialised last, when the broken parts are already set.
  if (_tutorialController) _tutorialController->Init();
}

// Breaks places from the front of the list: a count of 2 with four places breaks the first two. A
// count of zero breaks none, and one beyond the list stops at its end.
void CarPitstop::BreakPlaces(const std::vector<Ref<CarPartToFix>>& places, int count) {
  for (size_t i = 0; i < places.size() && static_cast<int>(i) < count; ++i) {
    if (places[i]) places[i]->BreakPart();
  }
}

void CarPitstop::OnTireFixed() {
  // Lowered before the check, because the check can lead to UpdatePlayerStats, which stores this
  // count.
  --_brokenTiresCount;
  CheckParts();
}

void CarPitstop::OnFireEliminated() {
  --_firePlacesCount;
  CheckParts();
}

void CarPitstop::OnTankIsFull() {
  _isTankFull = true;
  CheckParts();
}

void CarPitstop::CheckParts() {
  if (_pistopManager) _pistopManager->CheckParts();
}

// Stores the condition as counted now; after a full repair of two tires that means zero broken
// tires.
void CarPitstop::UpdatePlayerStats() {
  PlayerStats::SetFireHealthBasedOnFirePlaces(_firePlacesCount);
  PlayerStats::SetTireIntegrityBasedOnCount(_brokenTiresCount);
  PlayerStats::SetGasAmountBasedOnIsFull(_isTankFull);
}

// The body the player's race car put on, copied small into the pit box under the car's
// first child; the scene's own model stays when there is none.
void CarPitstop::SetCarSkin() {
  // Hidden while the body is chosen; the last line shows it again if no copy was made.
  if (_carModel) _carModel->SetActive(false);
  CarSkinManager* skins = CarSkinManager::Instance();
  // With no instance set, the scene is searched instead.
  if (!skins) skins = FindObjectOfType<CarSkinManager>(true);
  const AssetRef<CarSkin> skin = skins ? skins->CurrentSkin() : nullptr;
  GameObject* model = skin ? skin->GetCarModel() : nullptr;
  Transform* holder = transform()->ChildCount() > 0 ? transform()->GetChild(0) : nullptr;
  // A model implies a skin, so the skin can be used here without its own check. A skin that names
  // no front wheels is not copied, and the scene's model stays.
  if (model && !skin->GetFrontWheelsNames().empty() && holder) {
    GameObject* copy = GameObject::Instantiate(model, holder);
    // Position, rotation and scale are all set anew, so the copy does not keep the placement the
    // model had on the race car.
    copy->transform()->SetPosition(holder->Position());
    copy->transform()->SetLocalRotation(QuatIdentity());
    copy->transform()->SetLocalScale(Vec3(ModelScale));
    // Removed only once the copy stands in its place.
    if (_carModel) GameObject::Destroy(_carModel.Get());
    return;
  }
  if (_carModel) _carModel->SetActive(true);
}
