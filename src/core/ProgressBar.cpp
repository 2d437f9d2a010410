#include "core/ProgressBar.h"

#include "core/StatMaxima.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void ProgressBar::SetBarAmount(float amount) {
  // A zero maximum gives an infinite or undefined share; the image clamps both.
  if (_fillBar) _fillBar->SetFillAmount(amount / _maxFillAmount);
}

void ProgressBar::CalculateMaxFillAmount(int statLevel, int carIndex) {
  _maxFillAmount = StatMaxima::Maximum(statLevel, carIndex, StatMaxima::GaugeFlatEnd);
}

void ProgressBar::Describe(TypeInfo<ProgressBar>& t) { DescribeProgressBar(t); }

template struct RegisteredType<ProgressBar>;
