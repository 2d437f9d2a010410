#pragma once
// After a hit: turns the car body back to straight ahead while the car keeps driving.
// A body turned too far stops the car until it points within 90 degrees of the road.
#include "core/IHitCar.h"
#include "core/IInputController.h"
#include "core/IState.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "race/PathFollowerController.h"

#include "core/ICameraFollow.h"
#include "core/ICameraTarget.h"

class RotateToForwardState final : public IState {
 public:
  /// `camFollower` and `camTargetController` may be null (computer cars).
  RotateToForwardState(IHitCar* hitcar, Transform* carModelTransform,
                       PathFollowerController* pathFollowerController,
                       IInputController* inputController, float rotationSpeed,
                       ICameraFollow* camFollower, ICameraTarget* camTargetController);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

  bool IsRotationFinished() const { return _isRotationFinished; }
  bool IsCarStopped() const { return _isCarStopped; }

  /// Degrees between a body's local rotation and straight ahead.
  static float TurnAngle(const Quat& localRotation);

 private:
  IHitCar* _hitCar;
  Ref<Transform> _carModelTransform;
  PathFollowerController* _pathFollowerController;
  IInputController* _inputController;
  float _rotationSpeed;  // per second
  bool _isRotationFinished = false;
  bool _isCarStopped = false;
  float _defaultSpeed = 0;  // units per second, taken on entry
  Ref<ICameraFollow> _camFollower;
  ICameraTarget* _camTargetController;
};
