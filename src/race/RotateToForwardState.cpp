/*
 * Eases the body's local rotation back to none while the path follower goes on ticking. OnEnter
 * measures the turn and may ask for a stop, Tick turns the body and asks for the old speed again,
 * and OnExit ends the hit. IsRotationFinished becomes true once the body is straight and stays so
 * until OnExit.
 */
#include "race/RotateToForwardState.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"

namespace {
constexpr float kStopAngle = 115.0f;     // degrees: too far turned to drive on
// Lower than the stop angle on purpose of the two tests: a body entering at 100 degrees keeps
// driving, while one stopped at 120 waits until it is below 90.
constexpr float kDriveOffAngle = 90.0f;  // degrees: a stopped car drives off again
constexpr float kStraightAngle = 1.0f;   // degrees: close enough to snap straight
}  // namespace

RotateToForwardState::RotateToForwardState(IHitCar* hitcar, Transform* carModelTransform,
                                           PathFollowerController* pathFollowerController,
                                           IInputController* inputController, float rotationSpeed,
                                           ICameraFollow* camFollower,
                                           ICameraTarget* camTargetController)
    : _hitCar(hitcar),
      _carModelTransform(carModelTransform),
      _pathFollowerController(pathFollowerController),
      _inputController(inputController),
      _rotationSpeed(rotationSpeed * 0.5f),
      _camFollower(camFollower),
      _camTargetController(camTargetController) {}

float RotateToForwardState::TurnAngle(const Quat& localRotation) {
  // Straight ahead is no rotation relative to the object the path follower moves.
  const float dot = glm::dot(localRotation, QuatIdentity());
  if (dot > 0.999999f) return 0.0f;
  // The dot is the cosine of half the angle: 0.7071 gives 2 x 45 = 90 degrees. The absolute value
  // is needed because a quaternion and its negative are the same rotation; the cap keeps rounding
  // from pushing acos out of range.
  return 2.0f * std::acos(std::min(std::fabs(dot), 1.0f)) * 57.29578f;
}

void RotateToForwardState::OnEnter() {
  // Read before the stop is requested, as this is the speed the car returns to.
  if (_pathFollowerController) _defaultSpeed = _pathFollowerController->CurrentDefaultSpeed();
  const float angle = _carModelTransform ? TurnAngle(_carModelTransform->LocalRotation()) : 0.0f;
  if (angle >= kStopAngle && _pathFollowerController) {
    _pathFollowerController->SetSpeedToGain(0.0f, 10.0f);
    _isCarStopped = true;
  }
  if (_camTargetController) _camTargetController->OnHitStateChanged(false);
}

void RotateToForwardState::Tick() {
  float angle = 0.0f;
  if (_carModelTransform) {
    // Each tick covers a fraction of what is left, so the turn slows near the end and the snap
    // below finishes it. A passed speed of 4 is halved to 2, which at 0.02 s makes 0.04.
    const Quat turned = NLerp(_carModelTransform->LocalRotation(), QuatIdentity(),
                              _rotationSpeed * Time::DeltaTime());
    _carModelTransform->SetLocalRotation(turned);
    angle = TurnAngle(_carModelTransform->LocalRotation());
  }
  if (angle < kStraightAngle && !_isRotationFinished) {
    if (_carModelTransform) _carModelTransform->SetLocalRotation(QuatIdentity());
    _isRotationFinished = true;
  }
  if (angle < kDriveOffAngle && _isCarStopped && _pathFollowerController)
    _pathFollowerController->SetSpeedToGain(_defaultSpeed, 2.0f);
  // The hit state made the steering leave the body's rotation to this turn.
  if (_inputController) _inputController->HandleMovement();
  if (_pathFollowerController) _pathFollowerController->Tick();
}

void RotateToForwardState::OnExit() {
  // Both flags are cleared so the state can be entered again.
  _isRotationFinished = false;
  _isCarStopped = false;
  if (_camFollower) _camFollower->SetIgnoreCarRotation(false);
  if (_hitCar) _hitCar->GetUnhit();
}
