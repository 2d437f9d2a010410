/*
 * Swaps the car model shown in the garage for a copy of the player's skin model, placed under this
 * object's first child. The skin manager comes from the field, else from Instance(), else from a
 * scene search. If no manager, skin, model or holder is found, the model shown now stays.
 */
#include "garage/CarGarageSkinChangeController.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"

void CarGarageSkinChangeController::Describe(TypeInfo<CarGarageSkinChangeController>& t) {
  t.Field("_defaultMesh", &CarGarageSkinChangeController::_defaultMesh);
  t.Field("_carSkinManager", &CarGarageSkinChangeController::_carSkinManager);
  t.Method("UpdateCarSkin", &CarGarageSkinChangeController::UpdateCarSkin);
}

template struct RegisteredType<CarGarageSkinChangeController>;

// The old model is only switched off: the scene's own model stays as it was authored.
void CarGarageSkinChangeController::UpdateCarSkin() {
  CarSkinManager* skins = _carSkinManager.Get();
  if (!skins) skins = CarSkinManager::Instance();
  if (!skins) skins = FindObjectOfType<CarSkinManager>(true);
  const AssetRef<CarSkin> skin = skins ? skins->GetPlayerSkin() : nullptr;
  GameObject* model = skin ? skin->GetCarModel() : nullptr;
  Transform* holder = transform()->ChildCount() > 0 ? transform()->GetChild(0) : nullptr;
  if (!model || !holder) return;
  // Each copy takes the position of the model it replaces, so repeated changes keep the car in the
  // same place; the holder's position serves when there is none.
  const Vec3 at = _defaultMesh ? _defaultMesh->transform()->Position() : holder->Position();
  GameObject* copy = GameObject::Instantiate(model, holder);
  copy->transform()->SetPosition(at);
  copy->transform()->SetLocalScale(Vec3(ModelScale));
  copy->transform()->SetLocalRotation(QuatIdentity());
  copy->SetActive(true);
  // Must come before the reassignment below, or the new copy would be the one switched off.
  if (_defaultMesh) _defaultMesh->SetActive(false);
  _defaultMesh = copy;
}
