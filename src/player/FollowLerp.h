#pragma once
// The race camera: each frame, after all updates, it eases a fraction of the way towards
// its target's position and rotation. The follow rate ramps up from 0 at the start and
// after the pit lane, and almost to 0 in the pit lane. At the finish it glides to where
// the car crossed the line and turns back to its rotation at the start of the scene.
// The portrait view is narrower than the road: the position goal also takes a share of
// the car body's sideways offset from the target, so a car at either bound stays in view.
#include "core/ICameraFollow.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class FollowLerp : public Behaviour, public ICameraFollow {
 public:
  /// True while the car is knocked about: the rotation then comes from the car root.
  bool IgnoreCarRotation() const { return _ignoreCarRotation; }
  void SetIgnoreCarRotation(bool value) override { _ignoreCarRotation = value; }

  /// Restarts the follow rate from 0 and ramps it up to the default.
  void IncreaseLerpValue() override {
    _lerpValue = 0.0f;
    _isIncreasing = true;
  }
  void SetFollowing(bool following) override { SetEnabled(following); }
  /// Freezes the position goal where the target is now.
  void OnHit();
  /// Resumes chasing the live target.
  void OnUnhit();
  /// The race is over: glide to where the target is now and turn back.
  void StopFollow();
  /// The player's car entered (true) or left (false) the pit stop.
  void OnPitstopSwitched(bool isOnPitstop);

  float LerpValue() const { return _lerpValue; }
  bool IsRaceFinished() const { return _isRaceFinished; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<FollowLerp>& t);

 private:
  void Subscribe();
  void Unsubscribe();
  void RampUp(float dt);
  void RampDown(float dt);
  void MoveTowards(Vec3 goal, float dt);
  void TurnTowards(Quat goal, float dt);
  Vec3 TargetPosition() const;

  bool _ignoreCarRotation = false;
  Ref<Transform> _target;
  Ref<Transform> _carRoot;
  Ref<Transform> _sideTarget;  // the car body, whose sideways offset the camera shares
  float _sideFollow = 0.0f;    // share of that offset, 0..1
  float _lerpValue = 1.0f;
  float _lerpDefaultValue = 1.0f;
  Ref<Transform> _currentTarget;
  bool _isRaceFinished = false;
  Quat _initRotation = QuatIdentity();
  Vec3 _posAtFinish = Vec3(0.0f);
  bool _stopFollow = false;
  bool _isIncreasing = false;
  bool _isDecreasing = false;

  Subscription _raceFinishedSub;
  Subscription _pitstopSub;
};
