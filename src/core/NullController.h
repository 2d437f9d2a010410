#pragma once
// A controller that does nothing; it only remembers IgnoreRotationInput.
#include "core/IInputController.h"

class NullController final : public IInputController {
 public:
  bool IgnoreRotationInput() const override { return _ignoreRotationInput; }
  void SetIgnoreRotationInput(bool ignore) override { _ignoreRotationInput = ignore; }
  void HandleMovement() override {}
  void HandlePhysics() override {}
  void RotateModel(Vec3) override {}

 private:
  bool _ignoreRotationInput = false;
};
