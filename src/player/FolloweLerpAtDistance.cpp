/*
 * Late in each frame the object moves and turns part of the way to a goal, at a rate that is
 * itself eased according to the target's distance. The finish event only stores a position and
 * sets a flag through StopFollow; the next LateUpdate reads both and switches goals.
 */
#include "player/FolloweLerpAtDistance.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/time/Time.h"
#include "race/FinishLine.h"

void FolloweLerpAtDistance::Describe(TypeInfo<FolloweLerpAtDistance>& t) {
  t.Field("_closeDist", &FolloweLerpAtDistance::_closeDist);
  t.Field("_farDist", &FolloweLerpAtDistance::_farDist);
  t.Field("_target", &FolloweLerpAtDistance::_target);
  t.Field("_minLerpValue", &FolloweLerpAtDistance::_minLerpValue);
  t.Field("_maxLerpValue", &FolloweLerpAtDistance::_maxLerpValue);
  t.Field("_lerpValue", &FolloweLerpAtDistance::_lerpValue);
  t.Method("StopFollow", &FolloweLerpAtDistance::StopFollow);
}

template struct RegisteredType<FolloweLerpAtDistance>;

void FolloweLerpAtDistance::Awake() {
  _initRotation = transform()->Rotation();
  OnEnable();
}

// Listens again when re-enabled, so a follower switched off for a while still sees the finish.
void FolloweLerpAtDistance::OnEnable() {
  // Awake calls this method too, so the check keeps a second call from replacing a live
  // subscription.
  if (!_raceFinishedSub.Active())
    _raceFinishedSub = FinishLine::RaceFinished.Subscribe([this] { StopFollow(); });
}

void FolloweLerpAtDistance::OnDisable() { _raceFinishedSub.Reset(); }

void FolloweLerpAtDistance::OnDestroy() { _raceFinishedSub.Reset(); }

void FolloweLerpAtDistance::StopFollow() {
  // Copied once, so the goal stays put even if the target drives on.
  if (_target) _posAtFinish = _target->Position();
  _isRaceFinished = true;
}

void FolloweLerpAtDistance::LateUpdate() {
  if (!_target) return;
  const float dt = Time::DeltaTime();
  const float d = Distance(transform()->Position(), _target->Position());
  // With the default fields a distance of 12.5 lies halfway between 5 and 20, which gives a wanted
  // rate of 3. The distance is to the live target, also after the finish.
  const float wanted = Lerp(_minLerpValue, _maxLerpValue, InvLerp(_closeDist, _farDist, d));
  _lerpValue = Lerp(_lerpValue, wanted, dt * 5.0f);
  if (_isRaceFinished)
    MoveAndTurn(_posAtFinish, _initRotation, dt);
  else
    MoveAndTurn(_target->Position() - _target->Forward() * 2.0f, _target->Rotation(), dt);
}

void FolloweLerpAtDistance::MoveAndTurn(Vec3 goal, Quat rotationGoal, float dt) {
  const Vec3 position = transform()->Position();
  // At rate 3 and a frame of 0.02 s this covers 6% of the remaining way; the clamp keeps a long
  // frame from overshooting the goal.
  transform()->SetPosition(position + (goal - position) * Clamped(_lerpValue * dt));
  transform()->SetRotation(NLerp(transform()->Rotation(), rotationGoal, _lerpValue * dt));
}
