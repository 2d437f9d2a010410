#pragma once
// The mechanic's walking: the on-screen stick, unnormalised, sets his velocity on the
// ground (a half-pushed stick walks at half speed), his model turns towards where he
// walks, and a constant fall keeps him on the floor. While he works on a part a stick
// pushed less than StandBelow of the way only turns him.
#include "core/IDustEmitter.h"
#include "core/IInputController.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class StickmanController : public IInputController {
 public:
  static constexpr float FallSpeed = 9.87f;  ///< world units per second, always down
  static constexpr float TurnRate = 10.0f;   ///< share of the turn per second
  /// Share of full deflection under which a working mechanic stands still (turning only):
  /// at every pit-stop level a light touch cannot walk him off his repair.
  static constexpr float StandBelow = 0.5f;

  /// The walking speed comes from the car body and the pit-stop speed level; `speed`
  /// is not used.
  StickmanController(CharacterController* characterController, Transform* modelTransform,
                     FloatingJoystick* joy, IDustEmitter* dustPool, float speed = 0.0f);

  /// b + b × 0.1 × level, b the body's base pit-stop speed (10 without a body).
  static float WalkingSpeed();

  bool IgnoreRotationInput() const override { return _ignoreRotationInput; }
  void SetIgnoreRotationInput(bool ignore) override { _ignoreRotationInput = ignore; }
  void HandleMovement() override;
  void HandlePhysics() override {}
  /// The model turns to face the world point, staying upright.
  void RotateModel(Vec3 target) override;

  float PlayerSpeed() const { return _playerSpeed; }
  /// While working, a stick under StandBelow turns him without moving him.
  void SetWorking(bool working) { _working = working; }

 private:
  bool _ignoreRotationInput = false;
  bool _working = false;
  float _playerSpeed = 0.0f;  // world units per second at full deflection
  Ref<CharacterController> _characterController;
  Ref<Transform> _modelTransform;
  Ref<FloatingJoystick> _joy;
  Ref<IDustEmitter> _dustPool;
};
