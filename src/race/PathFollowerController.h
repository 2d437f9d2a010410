#pragma once
// Moves a car's root along the track's centre path: the distance travelled grows
// without wrapping (laps compare it), the speed eases toward a target, and the
// cruising speed that states fall back to is reported when it is set.
#include "platform/core/Event.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/spline/SplinePath.h"

class PathFollowerController {
 public:
  PathFollowerController(SplinePath* path, Transform* transform, float speed, float startingPoint);

  /// Raised with the new cruising speed on every SetDefaultSpeed.
  Event<float> DefaultSpeedChanged;

  /// Advances by the previous frame's speed, places the car, then eases the speed.
  void Tick();
  float GetPointOnPath() const { return _point; }
  void SetPointOnPath(float point) { _point = point; }
  void SetSpeedToGain(float speed, float acclTime);
  void GainDefaultSpeed();
  void SetDefaultSpeed(float speed);
  float CurrentDefaultSpeed() const { return _defaultSpeed; }

  float Speed() const { return _speed; }
  bool IsSetSpeedGained() const { return _isSetSpeedGained; }

 private:
  Ref<SplinePath> _path;
  Ref<Transform> _transformToMove;
  float _speed = 0;         // units per second
  float _defaultSpeed = 0;  // units per second
  float _setSpeed = 0;      // units per second
  float _point = 0;         // units along the path, unwrapped
  float _acclTime = 2;      // easing rate, per second
  bool _isSetSpeedGained = false;
};
