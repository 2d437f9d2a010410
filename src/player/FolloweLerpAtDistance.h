#pragma once
// A simpler chase follower: it aims two units behind its target, faster the farther it
// is (between a close and a far distance), and at the finish it glides to where the
// target was and turns back to its rotation at the start of the scene.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class FolloweLerpAtDistance : public Behaviour {
 public:
  /// The race is over: glide to where the target is now and turn back.
  void StopFollow();

  float LerpValue() const { return _lerpValue; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<FolloweLerpAtDistance>& t);

 private:
  void MoveAndTurn(Vec3 goal, Quat rotationGoal, float dt);

  float _closeDist = 5.0f;  // world units
  float _farDist = 20.0f;   // world units
  Ref<Transform> _target;
  float _minLerpValue = 1.0f;  // per second
  float _maxLerpValue = 5.0f;  // per second
  float _lerpValue = 1.0f;     // per second
  bool _isRaceFinished = false;
  Quat _initRotation = QuatIdentity();
  Vec3 _posAtFinish = Vec3(0.0f);

  Subscription _raceFinishedSub;
};
