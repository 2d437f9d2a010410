#pragma once
// The car on the garage platform, dressed in the body of the player's car index.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "progress/CarSkinManager.h"

class CarGarageSkinChangeController : public Behaviour {
 public:
  static constexpr float ModelScale = 0.7f;  ///< of the body's model on the platform

  /// Shows a copy of the player's body in place of the model shown now.
  void UpdateCarSkin();

  GameObject* DefaultMesh() const { return _defaultMesh.Get(); }

  void Start() override { UpdateCarSkin(); }

  static void Describe(TypeInfo<CarGarageSkinChangeController>& t);

 private:
  Ref<GameObject> _defaultMesh;
  Ref<CarSkinManager> _carSkinManager;
};
