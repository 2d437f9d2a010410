/*
 * Sets a car on its grid row, gives it a path follower, swaps its body model and holds its rigid
 * body still outside a hit. PlaceOnGrid must run before BuildPathFollower, which passes the stored
 * start distance to the new controller. PutOnRandomBody chooses a skin and leaves the model and
 * wheels to PutOnModel, or the wheels to FindDefaultWheels when that fails.
 */
#include "race/RaceCar.h"

#include "platform/scene/Find.h"
#include "platform/spline/SplinePath.h"
#include "progress/CarSkin.h"
#include "progress/CarSkinManager.h"

namespace {
constexpr float kBodyAheadOfRoot = 4.5f;  // units along the path

// A child by name or path, else the first descendant of that name: body models keep
// their wheels in groups.
Transform* FindPart(Transform* root, const std::string& name) {
  if (!root) return nullptr;
  if (Transform* t = root->Find(name)) return t;
  for (int i = 0; i < root->ChildCount(); ++i)
    if (Transform* t = FindPart(root->GetChild(i), name)) return t;
  return nullptr;
}

void AddWheel(std::vector<Ref<Transform>>& wheels, Transform* wheel) {
  if (wheel) wheels.emplace_back(wheel);
}
}  // namespace

RaceCar::RaceCar() = default;
RaceCar::~RaceCar() = default;

void RaceCar::FixedUpdate() {
  if (_isHit || !_rigidbody) return;
  // Clears on each physics step the speed physics has given the body, so it does not drift from
  // the path.
  _rigidbody->SetVelocity(Vec3(0.0f));
  _rigidbody->SetAngularVelocity(Vec3(0.0f));
}

float RaceCar::GetPointOnPath() const {
  // Until the path follower exists the grid distance stands in, so cars can already be ranked.
  return _pathController ? _pathController->GetPointOnPath() : _pathStartPoint;
}

void RaceCar::PlaceOnGrid(float pathStartPoint, float x) {
  _pathStartPoint = pathStartPoint;
  if (_car) _car->SetLocalPosition(Vec3(x, _yOffset, kBodyAheadOfRoot));
}

void RaceCar::BuildPathFollower(float speed) {
  _pathController = std::make_unique<PathFollowerController>(FindObjectOfType<SplinePath>(true),
                                                             transform(), speed, _pathStartPoint);
}

void RaceCar::FindRigidbody() { _rigidbody = GetComponentInChildren<Rigidbody>(true); }

bool RaceCar::PutOnModel(const CarSkin& skin) {
  const std::vector<std::string> wheelNames = skin.GetFrontWheelsNames();
  GameObject* model = skin.GetCarModel();
  // These checks come before the copy, so a false return leaves the old model and wheels
  // untouched.
  if (!model || wheelNames.size() != 2 || !_car) return false;
  GameObject* copy = GameObject::Instantiate(model, _car->Position(), _car->Rotation(), _car);
  _frontWheels.clear();
  // Searched in the copy, since the wheels must belong to this car; one not found is left out of
  // the list.
  AddWheel(_frontWheels, FindPart(copy->transform(), wheelNames[0]));
  AddWheel(_frontWheels, FindPart(copy->transform(), wheelNames[1]));
  if (_carModel) GameObject::Destroy(_carModel.Get());
  _carModel = copy;
  return true;
}

void RaceCar::FindDefaultWheels() {
  _frontWheels.clear();
  AddWheel(_frontWheels, FindPart(_car, "FrontL"));
  AddWheel(_frontWheels, FindPart(_car, "FrontR"));
}

AssetRef<CarSkin> RaceCar::PutOnRandomBody(const AssetRef<CarSkin>& fallback) {
  if (_carModel) _carModel->SetActive(false);
  CarSkinManager* skins = CarSkinManager::Instance();
  if (!skins) skins = FindObjectOfType<CarSkinManager>(true);
  AssetRef<CarSkin> skin = skins ? skins->GetRandomCarSkin() : nullptr;
  if (!skin) {
    // No skin was found: the scene's model and wheels stay, and only the returned skin changes.
    skin = fallback;
  } else if (PutOnModel(*skin)) {
    _carModel->transform()->SetLocalRotation(QuatIdentity());
  } else {
    FindDefaultWheels();
  }
  // Shows whichever model the field now holds, the new copy or the one hidden above.
  if (_carModel) _carModel->SetActive(true);
  return skin;
}
