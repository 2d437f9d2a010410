#pragma once
// Tells that a race gauge has run low: at and below its share the gauge's badge (a "!")
// comes up beside it and pulses, the fill blinks, and a short sound plays as it crosses,
// so a low gauge reads by shape and motion, not by colour alone. The shared share is
// where the car first needs the pit stop, so the warning comes before it can turn in.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIImage.h"

class GaugeWarning : public Behaviour {
 public:
  /// A gauge began to warn.
  static inline Event<> WarningRaised;

  bool IsWarning() const { return _warning; }

  void OnDisable() override;
  void Update() override;

  static void Describe(TypeInfo<GaugeWarning>& t);

 private:
  void SetWarning(bool on);
  void Animate();

  Ref<UIImage> _fill;         // the gauge's fill
  Ref<GameObject> _badge;     // hidden while the gauge is not low
  float _threshold = 0.8f;    // fill share at and below which it warns
  float _period = 0.6f;       // seconds of one pulse
  float _pulseScale = 0.2f;   // the badge grows this share at the top of a pulse
  float _blinkAlpha = 0.35f;  // the fill's alpha at the bottom of a blink

  bool _warning = false;
  double _since = 0.0;      // game seconds the warning began
  float _fillAlpha = 1.0f;  // the fill's own alpha, given back when the warning ends
};
