#pragma once
// The controller a tutorial car's states drive: it passes every call on to the car's
// current steering, so the states take the new steering when the car is released.
#include "core/IInputController.h"

class SwitchableController final : public IInputController {
 public:
  /// `target` must outlive its use; the rotation flag carries over to it.
  void SetTarget(IInputController* target) {
    if (target) target->SetIgnoreRotationInput(_ignoreRotationInput);
    _target = target;
  }
  IInputController* Target() const { return _target; }

  bool IgnoreRotationInput() const override { return _ignoreRotationInput; }
  void SetIgnoreRotationInput(bool ignore) override {
    _ignoreRotationInput = ignore;
    if (_target) _target->SetIgnoreRotationInput(ignore);
  }
  void HandleMovement() override {
    if (_target) _target->HandleMovement();
  }
  void HandlePhysics() override {
    if (_target) _target->HandlePhysics();
  }
  void RotateModel(Vec3 target) override {
    if (_target) _target->RotateModel(target);
  }

 private:
  IInputController* _target = nullptr;
  bool _ignoreRotationInput = false;
};
