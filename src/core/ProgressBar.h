#pragma once
// Base of every fill bar: shows an amount as a share of the bar's maximum, which
// follows the skill level and car body.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UIImage.h"

class ProgressBar : public Behaviour {
 public:
  static void Describe(TypeInfo<ProgressBar>& t);
  template <class T>
  static void DescribeProgressBar(TypeInfo<T>& t) {
    t.Field("_fillBar", &ProgressBar::_fillBar);
    t.Field("_maxFillAmount", &ProgressBar::_maxFillAmount);
  }

  /// Fill = amount / maximum; the image clamps it to 0..1.
  virtual void SetBarAmount(float amount);
  /// Sets the maximum for a skill level on a car body (the gauge's own rule).
  virtual void CalculateMaxFillAmount(int statLevel, int carIndex);

  float MaxFillAmount() const { return _maxFillAmount; }

 protected:
  Ref<UIImage> _fillBar;
  float _maxFillAmount = 0.0f;  // the amount that shows as a full bar
};
