#pragma once
// Moves the chase camera's target back along the car: well back while the car crawls
// (an empty tank), five units further while the car is reeling from a hit.
#include "core/ICameraTarget.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class CarPlayer;
class PathFollowerController;

class CameraTargetController : public ICameraTarget {
 public:
  /// Listens to the follower's cruising speed and the car's hit state.
  CameraTargetController(PathFollowerController* pathFollowerController,
                         Transform* cameraTargetTransform, CarPlayer* carPlayer);

  /// Below 7 units per second the car counts as crawling and the camera falls back.
  void OnDefaultSpeedChanged(float speed);
  void OnHitStateChanged(bool isHit) override {
    if (!_cameraTargetTransform) return;
    const Vec3 p = _cameraTargetTransform->LocalPosition();
    _cameraTargetTransform->SetLocalPosition(
        Vec3(p.x, p.y, isHit ? _currentZValue - 5.0f : _currentZValue));
  }

  float CurrentZValue() const { return _currentZValue; }

 private:
  PathFollowerController* _pathFollowerController;
  Ref<Transform> _cameraTargetTransform;
  CarPlayer* _carPlayer;
  float _defaultZValue = -0.45f;  // local Z of the target at cruising speed
  float _currentZValue = -0.45f;  // local Z without a hit
  Subscription _defaultSpeedSub;
  Subscription _hitStateSub;
};
