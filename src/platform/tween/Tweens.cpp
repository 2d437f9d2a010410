/*
 * Builds and starts tweens that write one property of an object, or pass a number to a callback.
 * The property factories read the start value at the call and capture it with the raw target
 * pointer in a closure, which Tween runs with the eased progress. The closure can use that pointer
 * unchecked because Tween tests the target's life before applying. A null target counts as dead,
 * so its placeholder start value is never applied.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
// Unclamped blend: eases may leave 0..1.
template <class V>
V Mix(V a, V b, float p) {
  return a + (b - a) * p;
}

// The tween must already be held by a shared_ptr here, since Start calls shared_from_this.
TweenHandle Begin(const Object* target, float duration, Tween::Apply apply) {
  return std::make_shared<Tween>(target, duration, std::move(apply))->Start();
}
}  // namespace

TweenHandle Tweens::AnchorPos(RectTransform* rect, Vec2 to, float duration) {
  const Vec2 from = rect ? rect->AnchoredPosition() : Vec2(0.0f);
  return Begin(rect, duration,
               [rect, from, to](float p) { rect->SetAnchoredPosition(Mix(from, to, p)); });
}

TweenHandle Tweens::Fade(Graphic* graphic, float alpha, float duration) {
  const float from = graphic ? graphic->Alpha() : 0.0f;
  return Begin(graphic, duration,
               [graphic, from, alpha](float p) { graphic->SetAlpha(Mix(from, alpha, p)); });
}

TweenHandle Tweens::LocalMove(Transform* transform, Vec3 to, float duration) {
  const Vec3 from = transform ? transform->LocalPosition() : Vec3(0.0f);
  return Begin(transform, duration,
               [transform, from, to](float p) { transform->SetLocalPosition(Mix(from, to, p)); });
}

// The blend is in world space and goes through the parent at each step, so a moving parent does
// not bend the path.
TweenHandle Tweens::Move(Transform* transform, Vec3 to, float duration) {
  const Vec3 from = transform ? transform->Position() : Vec3(0.0f);
  return Begin(transform, duration,
               [transform, from, to](float p) { transform->SetPosition(Mix(from, to, p)); });
}

TweenHandle Tweens::LocalRotateBy(Transform* transform, Vec3 degrees, float duration) {
  const Vec3 from = transform ? transform->LocalEulerAngles() : Vec3(0.0f);
  // Adding a share of the angles keeps full turns: for -360 degrees, p = 0.25 is -90 from the
  // start, while blending between the end rotations would not move at all.
  return Begin(transform, duration, [transform, from, degrees](float p) {
    transform->SetLocalEulerAngles(from + degrees * p);
  });
}

TweenHandle Tweens::PunchScale(Transform* transform, Vec3 punch, float duration, int vibrato,
                               float elasticity) {
  const Vec3 rest = transform ? transform->LocalScale() : Vec3(1.0f);
  auto tween = std::make_shared<Tween>(transform, duration, [=](float p) {
    transform->SetLocalScale(p >= 1.0f ? rest : rest + punch * PunchCurve(p, vibrato, elasticity));
  });
  tween->SetEase(Ease::Linear);  // the swing is the curve itself
  return tween->Start();
}

// Here the object is only watched for its lifetime; the values go to `set`.
TweenHandle Tweens::Float(const Object* link, float from, float to, float duration,
                          std::function<void(float)> set) {
  return Begin(link, duration, [from, to, set = std::move(set)](float p) {
    if (set) set(Mix(from, to, p));
  });
}

float Tweens::PunchCurve(float t, int vibrato, float elasticity) {
  // The negated test also sends NaN to 0.
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  const int swings = vibrato < 1 ? 1 : vibrato;
  const float elastic = Clamped(elasticity);
  // Alternating half-swings, out then back; the outward ones shrink evenly to the end.
  const int halves = swings * 2;
  const float x = t * static_cast<float>(halves);
  const int k = std::min(static_cast<int>(x), halves - 1);
  const float u = x - static_cast<float>(k);
  // The integer k / 2 gives both halves of a swing the same base amplitude. With vibrato 2 and
  // elasticity 0.5, the four peaks are 1, -0.5, 0.5 and -0.25.
  float amplitude = 1.0f - static_cast<float>(k / 2) / static_cast<float>(swings);
  if (k % 2 == 1) amplitude *= -elastic;
  return amplitude * std::sin(u * 3.14159265f);
}
