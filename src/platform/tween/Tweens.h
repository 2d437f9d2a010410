#pragma once
// Starting tweens of the usual values. Each begins from the value as it is now and
// runs at once with the default ease (out-quad); keep the handle to kill it.
//
//   _tweens.push_back(Tweens::AnchorPos(_rectTransform, endPos, _tweenSpeed));
//   Tweens::Fade(image, 0.0f, 1.0f)->OnComplete([this] { Hide(); });
#include <functional>

#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

class Graphic;
class RectTransform;
class Transform;

class Tweens {
 public:
  /// The anchored position of an interface rectangle, unsnapped.
  static TweenHandle AnchorPos(RectTransform* rect, Vec2 to, float duration);
  /// The alpha of an image's or text's colour.
  static TweenHandle Fade(Graphic* graphic, float alpha, float duration);
  /// Local position.
  static TweenHandle LocalMove(Transform* transform, Vec3 to, float duration);
  /// World position.
  static TweenHandle Move(Transform* transform, Vec3 to, float duration);
  /// A turn of the local Euler angles by `degrees` (full turns included), e.g. a
  /// stopwatch hand: LocalRotateBy(hand, {0, 0, -360}, 60)->SetEase(Ease::Linear).
  static TweenHandle LocalRotateBy(Transform* transform, Vec3 degrees, float duration);
  /// An elastic punch of the local scale: swings from rest toward rest + punch, back
  /// past rest and so on, `vibrato` times (at least 1); each return swing goes
  /// `elasticity` (0..1) as far past rest as the swing before it went beyond. Starts
  /// and ends exactly at rest.
  static TweenHandle PunchScale(Transform* transform, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
  /// Any float, written through `set`; ends silently when `link` is destroyed.
  static TweenHandle Float(const Object* link, float from, float to, float duration,
                           std::function<void(float)> set);

  /// The punch's share of the punch vector at time share t (0..1): 0 at both ends.
  static float PunchCurve(float t, int vibrato, float elasticity);
};
