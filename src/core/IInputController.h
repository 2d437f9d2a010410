#pragma once
// The steering or walking controller that an actor's states drive.
#include "platform/math/Math.h"

class IInputController {
 public:
  virtual ~IInputController() = default;
  /// While true, RotateModel leaves the model's rotation alone.
  virtual bool IgnoreRotationInput() const = 0;
  virtual void SetIgnoreRotationInput(bool ignore) = 0;
  /// Per-frame work: read input or decide, then move.
  virtual void HandleMovement() = 0;
  /// A second per-frame hook, called right after HandleMovement by the driving state.
  virtual void HandlePhysics() = 0;
  /// Car controllers: local Euler angles in degrees. The mechanic: a world point to face.
  virtual void RotateModel(Vec3 target) = 0;
};
