/*
 * Compares the fill share with the threshold each frame and acts on a change: SetWarning stores or
 * restores the fill's alpha and toggles the badge, and the event goes out only on the way down.
 * While the warning lasts, Animate sets both from the time since it began.
 */
#include "core/GaugeWarning.h"

#include <algorithm>
#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void GaugeWarning::Describe(TypeInfo<GaugeWarning>& t) {
  t.Field("_fill", &GaugeWarning::_fill);
  t.Field("_badge", &GaugeWarning::_badge);
  t.Field("_threshold", &GaugeWarning::_threshold);
  t.Field("_period", &GaugeWarning::_period);
  t.Field("_pulseScale", &GaugeWarning::_pulseScale);
  t.Field("_blinkAlpha", &GaugeWarning::_blinkAlpha);
}

template struct RegisteredType<GaugeWarning>;

// Without this, a gauge disabled in mid-blink would keep its faded alpha.
void GaugeWarning::OnDisable() { SetWarning(false); }

void GaugeWarning::Update() {
  if (!_fill) return;
  const bool low = _fill->FillAmount() <= _threshold;
  if (low != _warning) {
    SetWarning(low);
    if (low) WarningRaised.Invoke();
  }
  if (_warning) Animate();
}

void GaugeWarning::SetWarning(bool on) {
  if (on == _warning) return;
  _warning = on;
  _since = Time::GameTime();
  // Read before the first blink; the early return above keeps a faded alpha from being saved as
  // the fill's own.
  if (on && _fill) _fillAlpha = _fill->Alpha();
  if (!on && _fill) _fill->SetAlpha(_fillAlpha);
  if (GameObject* badge = _badge.Get()) {
    badge->SetActive(on);
    badge->transform()->SetLocalScale(Vec3(1.0f));
  }
}

// Both swing on one wave: the badge at its largest while the fill is at its faintest.
void GaugeWarning::Animate() {
  // The floor avoids dividing by a zero period. With a period of 0.6, wave peaks at 0.3 s: badge
  // scale 1.2, fill at 0.35 of its own alpha.
  const float phase = static_cast<float>(Time::GameTime() - _since) / std::max(_period, 0.05f);
  const float wave = 0.5f - 0.5f * std::cos(kTwoPi * phase);
  if (_fill) _fill->SetAlpha(_fillAlpha * (1.0f - (1.0f - _blinkAlpha) * wave));
  if (GameObject* badge = _badge.Get())
    badge->transform()->SetLocalScale(Vec3(1.0f + _pulseScale * wave));
}
