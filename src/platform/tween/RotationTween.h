#pragma once
// A scene-set turn of its own object's local Euler angles over a duration, played
// when enabled (with _autoPlay) and restartable from its first start angles: the
// stopwatch hand. Stops when disabled or destroyed.
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

class RotationTween : public Behaviour {
 public:
  static void Describe(TypeInfo<RotationTween>& t);

  float Duration() const { return _duration; }
  /// Seconds, never negative; a running turn keeps its elapsed time.
  void SetDuration(float seconds);
  /// Back to the angles of the first start, and turning again from time 0.
  void Restart();
  /// Stops where it stands.
  void Kill();
  bool IsPlaying() const { return _tween && _tween->IsPlaying(); }

  void OnEnable() override;
  void OnDisable() override { Kill(); }
  void OnDestroy() override { Kill(); }

 private:
  Vec3 _angles{0.0f, 0.0f, -360.0f};  // degrees, local Euler, per play
  float _duration = 1.0f;             // seconds
  Ease _ease = Ease::Linear;
  bool _autoPlay = true;
  bool _hasStart = false;
  Vec3 _startAngles{0.0f};  // degrees
  TweenHandle _tween;
};
