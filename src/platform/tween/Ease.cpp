/*
 * Clamps the time share, then applies the chosen polynomial or cosine curve to it.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Math.h"

float EaseValue(Ease ease, float t) {
  t = Clamped(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // The halves meet at 0.5; at t = 0.75 the second gives 1 - 2 * 0.0625 = 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      const float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InOutSine:
      return 0.5f - 0.5f * std::cos(t * 3.14159265f);
  }
  return t;
}
