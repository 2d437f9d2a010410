/*
 * Plays a relative turn of the object's local Euler angles through a tween held by handle:
 * OnEnable or a caller reaches Restart, which kills the old tween and makes a fresh one.
 */
#include "platform/tween/RotationTween.h"

#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void RotationTween::Describe(TypeInfo<RotationTween>& t) {
  t.Field("_angles", &RotationTween::_angles);
  t.Field("_duration", &RotationTween::_duration);
  t.Field("_ease", &RotationTween::_ease);
  t.Field("_autoPlay", &RotationTween::_autoPlay);
  t.Method("Restart", &RotationTween::Restart);
  t.Method("Kill", &RotationTween::Kill);
}

template struct RegisteredType<RotationTween>;

void RotationTween::SetDuration(float seconds) {
  _duration = (std::isnan(seconds) || seconds < 0.0f) ? 0.0f : seconds;
  if (_tween) _tween->SetDuration(_duration);
}

void RotationTween::Restart() {
  Kill();
  // Captured once, so a restart halfway through a turn goes back to the first pose instead of
  // adding to the angle reached.
  if (!_hasStart) {
    _startAngles = transform()->LocalEulerAngles();
    _hasStart = true;
  }
  // Has to come before LocalRotateBy, which starts from the angles it finds.
  transform()->SetLocalEulerAngles(_startAngles);
  _tween = Tweens::LocalRotateBy(transform(), _angles, _duration);
  _tween->SetEase(_ease).SetLink(this);
}

void RotationTween::Kill() {
  if (_tween) _tween->Kill();
}

void RotationTween::OnEnable() {
  if (_autoPlay) Restart();
}
