/*
 * Moves the car by its current speed each tick, then eases that speed toward the target until it
 * is reached. A new target takes effect from the next tick's movement.
 */
#include "race/PathFollowerController.h"

#include <cmath>

#include "platform/time/Time.h"

PathFollowerController::PathFollowerController(SplinePath* path, Transform* transform, float speed,
                                               float startingPoint)
    : _path(path), _transformToMove(transform), _defaultSpeed(speed), _point(startingPoint) {}

void PathFollowerController::Tick() {
  const float dt = Time::DeltaTime();
  _point += _speed * dt;
  if (_path && _transformToMove) {
    _transformToMove->SetPosition(_path->PositionAtDistance(_point));
    _transformToMove->SetRotation(_path->RotationAtDistance(_point));
  }
  if (_isSetSpeedGained) return;
  if (std::fabs(_speed - _setSpeed) > 0.05f) {
    // From 0 toward 20 at rate 2, a 0.02 s frame adds 0.8. Steps shrink with the gap, so the last
    // 0.05 is snapped.
    _speed = Lerp(_speed, _setSpeed, _acclTime * dt);
  } else {
    _speed = _setSpeed;
    _isSetSpeedGained = true;
  }
}

void PathFollowerController::SetSpeedToGain(float speed, float acclTime) {
  _setSpeed = speed;
  _acclTime = acclTime;
  _isSetSpeedGained = false;
}

void PathFollowerController::GainDefaultSpeed() {
  _setSpeed = _defaultSpeed;
  _acclTime = 2;
  _isSetSpeedGained = false;
}

void PathFollowerController::SetDefaultSpeed(float speed) {
  // Negative speeds become 0; the current target stays until GainDefaultSpeed.
  _defaultSpeed = speed > 0 ? speed : 0;
  DefaultSpeedChanged.Invoke(_defaultSpeed);
}
