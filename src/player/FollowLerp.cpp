#include "player/FollowLerp.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/time/Time.h"
#include "player/CarPlayer.h"
#include "race/FinishLine.h"

void FollowLerp::Describe(TypeInfo<FollowLerp>& t) {
  t.Field("_target", &FollowLerp::_target);
  t.Field("_carRoot", &FollowLerp::_carRoot);
  t.Field("_sideTarget", &FollowLerp::_sideTarget);
  t.Field("_sideFollow", &FollowLerp::_sideFollow);
  t.Field("_lerpValue", &FollowLerp::_lerpValue);
  t.Method("IncreaseLerpValue", &FollowLerp::IncreaseLerpValue);
  t.Method("OnHit", &FollowLerp::OnHit);
  t.Method("OnUnhit", &FollowLerp::OnUnhit);
  t.Method("StopFollow", &FollowLerp::StopFollow);
}

template struct RegisteredType<FollowLerp>;

void FollowLerp::Awake() {
  _initRotation = transform()->Rotation();
  Subscribe();
  _lerpDefaultValue = _lerpValue;
  _isIncreasing = false;
}

// The race starter disables the camera during the start sequence; whichever of the two
// is created first, the camera listens again once it is enabled, for the whole race.
void FollowLerp::OnEnable() { Subscribe(); }

void FollowLerp::OnDisable() { Unsubscribe(); }

void FollowLerp::OnDestroy() { Unsubscribe(); }

void FollowLerp::Subscribe() {
  if (!_raceFinishedSub.Active())
    _raceFinishedSub = FinishLine::RaceFinished.Subscribe([this] { StopFollow(); });
  if (!_pitstopSub.Active())
    _pitstopSub = CarPlayer::OnPistopSwitched.Subscribe(
        [this](bool isOnPitstop) { OnPitstopSwitched(isOnPitstop); });
}

void FollowLerp::Unsubscribe() {
  _raceFinishedSub.Reset();
  _pitstopSub.Reset();
}

void FollowLerp::OnHit() {
  if (_target) _posAtFinish = TargetPosition();
  _stopFollow = true;
}

void FollowLerp::OnUnhit() { _stopFollow = false; }

void FollowLerp::StopFollow() {
  if (_target) _posAtFinish = TargetPosition();
  _isRaceFinished = true;
}

void FollowLerp::OnPitstopSwitched(bool isOnPitstop) {
  if (isOnPitstop)
    _isDecreasing = true;
  else
    _isIncreasing = true;
}

void FollowLerp::LateUpdate() {
  const float dt = Time::DeltaTime();
  _currentTarget = _ignoreCarRotation ? _carRoot : _target;
  RampUp(dt);
  RampDown(dt);
  if (_isRaceFinished) {
    if (_stopFollow) return;  // frozen where it stood
    MoveTowards(_posAtFinish, dt);
    TurnTowards(_initRotation, dt);
    return;
  }
  if (_stopFollow)
    MoveTowards(_posAtFinish, dt);
  else if (_target)
    MoveTowards(TargetPosition(), dt);
  if (_currentTarget) TurnTowards(_currentTarget->Rotation(), dt);
}

// Stops up to 0.1 short of the default, and stays there.
void FollowLerp::RampUp(float dt) {
  if (!_isIncreasing) return;
  if (_lerpDefaultValue - _lerpValue > 0.1f)
    _lerpValue = Lerp(_lerpValue, _lerpDefaultValue, dt * 3.0f);
  else
    _isIncreasing = false;
}

// Runs while the rate is above 0.1; a frame of 1/30 s or more drops it straight to 0.
void FollowLerp::RampDown(float dt) {
  if (!_isDecreasing) return;
  if (_lerpDefaultValue - _lerpValue < _lerpDefaultValue - 0.1f)
    _lerpValue = Lerp(_lerpValue, 0.0f, dt * 30.0f);
  else
    _isDecreasing = false;
}

void FollowLerp::MoveTowards(Vec3 goal, float dt) {
  const Vec3 position = transform()->Position();
  transform()->SetPosition(position + (goal - position) * Clamped(_lerpValue * dt));
}

void FollowLerp::TurnTowards(Quat goal, float dt) {
  transform()->SetRotation(NLerp(transform()->Rotation(), goal, _lerpValue * dt));
}

// The target, shifted along its own right by the set share of the side target's offset
// across it (the body's distance from the road's centre line, for the chase camera).
Vec3 FollowLerp::TargetPosition() const {
  const Vec3 target = _target->Position();
  if (!_sideTarget || _sideFollow == 0.0f) return target;
  const Vec3 right = _target->Right();
  return target +
         right * (glm::dot(_sideTarget->Position() - target, right) * Clamped(_sideFollow));
}
