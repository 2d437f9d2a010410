#include "tutorial/TutorialEnemyHitState.h"

#include <cmath>

#include "ai/HorizontalCarAIController.h"
#include "core/Extensions.h"
#include "platform/math/Math.h"
#include "platform/time/Time.h"
#include "tutorial/TutorialCarAI.h"

TutorialEnemyHitState::TutorialEnemyHitState(Rigidbody* rb, BoxCollider* collider,
                                             PathFollowerController* pathFollowerController,
                                             TutorialCarAI* carAI,
                                             IInputController* inputController)
    : _carAI(carAI),
      _rb(rb),
      _collider(collider),
      _pathFollowerController(pathFollowerController),
      _angularDrag(rb ? rb->AngularDrag() : 0.0f),
      _inputController(inputController) {}

void TutorialEnemyHitState::OnEnter() {
  _hitTime = static_cast<float>(Time::GameTime());
  if (_inputController) _inputController->SetIgnoreRotationInput(true);
  // Hit vectors come in the car root's road frame: 1 for a blow along the car's axis, 0
  // for one from the side.
  const Vec3 hit = _carAI ? _carAI->HitVector() : Vec3(0.0f);
  const float d = std::fabs(Dot(Vec3(0, 0, 1), hit));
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

void TutorialEnemyHitState::Tick() {
  if (_pathFollowerController) _pathFollowerController->Tick();
  // A released car is pushed away from the hitter as the computer cars are; before that
  // the car only drives straight.
  HorizontalCarAIController* steering = _carAI ? _carAI->GetHorizontalCarAIController() : nullptr;
  if (steering) {
    steering->HandleMovementNoRotation(_carAI->HitVector().x * 0.5f);
  } else if (_inputController) {
    _inputController->HandleMovement();
  }
  // The spin dies out.
  if (_rb) _rb->SetAngularDrag(_rb->AngularDrag() + Time::FixedDeltaTime());
}

void TutorialEnemyHitState::OnExit() {
  Extensions::SetConstraints(_rb.Get());
  if (_collider) _collider->SetIsTrigger(false);
  if (_rb) {
    _rb->SetVelocity(Vec3(0.0f));
    _rb->SetAngularVelocity(Vec3(0.0f));
    _rb->SetAngularDrag(_angularDrag);
  }
  _hitDuration = 0.5f;
}

bool TutorialEnemyHitState::IsHitTimeOver() const {
  return _hitTime + _hitDuration < static_cast<float>(Time::GameTime());
}
