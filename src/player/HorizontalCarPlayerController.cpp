/*
 * Each frame HandleMovement first undoes pushes that went too far, then turns the input into a
 * smoothed deflection that drives both the yaw and the sideways move. The steps share the body's
 * local x and the x where steering last left it, which is the reference for the next frame's push
 * limit. Opening or closing the pit lane only swaps the negative bound; the body reacts at the
 * next steering step.
 */
#include "player/HorizontalCarPlayerController.h"

#include <algorithm>
#include <utility>

#include "core/StringContainer.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

HorizontalCarPlayerController::HorizontalCarPlayerController(Transform* car,
                                                             std::vector<Ref<Transform>> wheels,
                                                             float speed)
    : _car(car),
      _wheels(std::move(wheels)),
      _speed(speed),
      _horizontalAxis(StringContainer::Horizontal) {}

void HorizontalCarPlayerController::HandleMovement() {
  // Must come before x is read below, or the move would start from the pushed position and record
  // it as steered.
  KeepPushesOnTheRoad();
  const float dt = Time::DeltaTime();
  // A lifted finger steers toward straight, whatever the on-screen control still reports.
  float a = InputPressed() ? Input::GetAxis(_horizontalAxis) : 0.0f;
  if (_assist != 0.0f) a = _assist;
  if (_isInputLocked) a = 0.0f;
  const float x = _car ? _car->LocalPosition().x : 0.0f;
  // Beyond a bound only steering back toward the road counts.
  if (a > 0.0f && x > _xBoundL) {
    a = 0.0f;
  } else if (a < 0.0f && x < _xBoundR) {
    a = 0.0f;
  }
  // At 5 per second and a frame of 0.02 s, a tenth of the gap closes: full input takes the value
  // from 0 to 0.1, then 0.19.
  _horizontal = Lerp(_horizontal, a, _lerpT * dt);
  if (!_car) return;
  const Vec3 euler = _car->LocalEulerAngles();
  RotateModel(Vec3(euler.x, _angle * _horizontal, euler.z));
  MoveAlongLocalHorizontal(dt);
}

void HorizontalCarPlayerController::MoveAlongLocalHorizontal(float dt) {
  const Vec3 p = _car->LocalPosition();
  const float x = p.x + _horizontal * _speed * dt;
  _car->SetLocalPosition(Vec3(x, 0.0f, p.z));
  const Vec3 clamped(Clamp(x, _xBoundR, _xBoundL), 0.0f, p.z);
  // Left beyond the pit-lane side by a withdrawn bound: glide back instead of jumping.
  // A car steered into the bound stops at it, pointing where the player steers.
  if (x < _xBoundR && p.x < _xBoundR) {
    // With speed 10 and a frame of 0.02 s, a body at -15 with no steering closes a tenth of its
    // 5.7 units to -9.3 and lands at -14.43.
    _car->SetLocalPosition(Lerp(_car->LocalPosition(), clamped, _speed * 0.5f * dt));
  } else {
    _car->SetLocalPosition(clamped);
  }
  _steeredX = _car->LocalPosition().x;
}

void HorizontalCarPlayerController::PlaceBodySideways(float x) {
  if (!_car) return;
  const Vec3 p = _car->LocalPosition();
  _car->SetLocalPosition(Vec3(x, p.y, p.z));
  _steeredX = x;
}

void HorizontalCarPlayerController::KeepPushesOnTheRoad() {
  if (!_car) return;
  Vec3 p = _car->LocalPosition();
  // Steered to 3 and pushed to -12, the body returns to -9.3; steered to -15 in the pit lane, it
  // may stay at -15 but go no lower.
  const float lowest = std::min(_steeredX, _defaultBoundR);
  const float highest = std::max(_steeredX, _xBoundL);
  if (p.x >= lowest && p.x <= highest) return;
  p.x = Clamp(p.x, lowest, highest);
  _car->SetLocalPosition(p);
}

void HorizontalCarPlayerController::RotateModel(Vec3 target) {
  // Only the turning is skipped; the sideways move in HandleMovement still runs.
  if (_ignoreRotationInput) return;
  if (_car) _car->SetLocalEulerAngles(target);
  for (const Ref<Transform>& wheel : _wheels)
    if (wheel) wheel->SetLocalEulerAngles(target);
}

void HorizontalCarPlayerController::SetPistopBound() { _xBoundR = _pitStopBoundR; }

void HorizontalCarPlayerController::SetDefaultBound() { _xBoundR = _defaultBoundR; }

void HorizontalCarPlayerController::LockInput() { _isInputLocked = true; }

void HorizontalCarPlayerController::UnlockInput() { _isInputLocked = false; }

bool HorizontalCarPlayerController::IsInPitstopDistance() const {
  // Measured from the pit bound even while the lane is closed: at the road's bound of -9.3 the
  // difference is 10, so the result is false.
  return _car && _car->LocalPosition().x - _pitStopBoundR < 1.0f;
}

bool HorizontalCarPlayerController::InputPressed() const {
  return Input::TouchCount() > 0 || Input::GetMouseButton(0);
}
