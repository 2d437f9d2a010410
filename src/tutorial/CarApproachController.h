#pragma once
// The steering of a tutorial car sent to meet the player: its body slides across the road
// toward the player's body, no faster than a set sideways speed. Both bodies are offsets
// from their cars' path roots, so the two are compared across the road wherever they are.
#include "core/IInputController.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class CarApproachController final : public IInputController {
 public:
  /// `body` moves toward `target`'s offset at up to `sidewaysSpeed` units per second.
  void Set(Transform* body, Transform* target, float sidewaysSpeed);

  bool IgnoreRotationInput() const override { return _ignoreRotationInput; }
  void SetIgnoreRotationInput(bool ignore) override { _ignoreRotationInput = ignore; }
  void HandleMovement() override;
  void HandlePhysics() override {}
  void RotateModel(Vec3) override {}

 private:
  Ref<Transform> _body;
  Ref<Transform> _target;
  float _sidewaysSpeed = 0;  // units per second
  bool _ignoreRotationInput = false;
};
