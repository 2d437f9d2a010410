#include "core/ProgressBar.h"

#include <cmath>

void ProgressBar::SetBarAmount(float amount) {
  // A zero maximum gives an infinite or undefined share; the image clamps both.
  if (_fillBar) _fillBar->SetFillAmount(amount / _maxFillAmount);
}

void ProgressBar::CalculateMaxFillAmount(int statLevel, int carIndex) {
  // Wide arithmetic so absurd levels cannot overflow; ordinary ones are unchanged.
  const long long s = static_cast<long long>(statLevel) + 4LL * carIndex;
  if (s >= 6) {
    const float n = static_cast<float>(static_cast<long long>(statLevel) + 3LL * carIndex);
    _maxFillAmount = (10.0f + 200.0f * std::log10(n)) * 10.0f;
  } else if (s == 2) {
    _maxFillAmount = 1200.0f;
  } else if (s == 3) {
    _maxFillAmount = 1300.0f;
  } else if (s == 4 || s == 5) {
    _maxFillAmount = 1500.0f;
  } else {
    _maxFillAmount = 1000.0f;
  }
}
