#include "ai/KnockedCarState.h"

#include <cmath>

#include "core/Extensions.h"
#include "platform/math/Math.h"
#include "platform/time/Time.h"
#include "race/RaceCar.h"

KnockedCarState::KnockedCarState(Rigidbody* rb, BoxCollider* collider,
                                 PathFollowerController* pathFollowerController, const RaceCar* car,
                                 IInputController* inputController)
    : _pathFollowerController(pathFollowerController),
      _inputController(inputController),
      _car(car),
      _rb(rb),
      _collider(collider),
      _angularDrag(rb ? rb->AngularDrag() : 0.0f) {}

void KnockedCarState::OnEnter() {
  _hitTime = static_cast<float>(Time::GameTime());
  if (_inputController) _inputController->SetIgnoreRotationInput(true);
  // Hit vectors come in the car root's road frame (x across, z along the path), where
  // the root faces +z whichever way the track runs. 1 for a blow along the car's axis,
  // 0 for one from the side.
  const Vec3 hit = _car ? _car->HitVector() : Vec3(0.0f);
  const Vec3 forward(0, 0, 1);
  const float d = std::fabs(Dot(forward, hit));
  if (_pathFollowerController) {
    const float target = _pathFollowerController->CurrentDefaultSpeed() * 0.75f * Lerp(1, 0, d);
    _pathFollowerController->SetSpeedToGain(target, 2);
  }
  if (_rb) _rb->SetConstraints(RigidbodyConstraints::FreezePositionY);
  if (d > _critDotValue) return;  // a blow along the axis only slows the car
  const float t = InvLerp(0, _critDotValue, d);
  const float torque = Lerp(2000, 50000, t);
  _hitDuration = Lerp(0.7f, 1.4f, t);
  Extensions::SetConstraints(_rb.Get());
  // A trigger while spinning, so the turning box does not shove its neighbours.
  if (_collider) _collider->SetIsTrigger(true);
  if (_rb) {
    _rb->SetIsKinematic(false);
    _rb->AddTorque(Vec3(0, 1, 0) * (torque * Time::FixedDeltaTime()), ForceMode::Force);
  }
}

void KnockedCarState::Coast() {
  if (_pathFollowerController) _pathFollowerController->Tick();
}

void KnockedCarState::DampSpin() {
  if (_rb) _rb->SetAngularDrag(_rb->AngularDrag() + Time::FixedDeltaTime());
}

void KnockedCarState::OnExit() {
  Extensions::SetConstraints(_rb.Get());
  if (_collider) _collider->SetIsTrigger(false);
  if (_rb) {
    _rb->SetVelocity(Vec3(0.0f));
    _rb->SetAngularVelocity(Vec3(0.0f));
    _rb->SetAngularDrag(_angularDrag);
  }
  _hitDuration = 0.5f;
}

bool KnockedCarState::IsHitTimeOver() const {
  return _hitTime + _hitDuration < static_cast<float>(Time::GameTime());
}
