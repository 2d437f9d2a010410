#include "core/StatMaxima.h"

#include <cmath>

#include "core/WrapInt32.h"

float StatMaxima::Maximum(int statLevel, int carIndex, int lastFlatSum) {
  const int32_t n = WrapInt32(static_cast<int64_t>(statLevel) + 4 * static_cast<int64_t>(carIndex));
  if (n > lastFlatSum) {
    // The logarithm's argument takes 3 per car body where n takes 4: the first level of
    // a new body lands below the last level of the one before.
    const int32_t arg =
        WrapInt32(static_cast<int64_t>(statLevel) + 3 * static_cast<int64_t>(carIndex));
    // 32-bit float steps throughout; the logarithm is the double one rounded to float.
    const float log = static_cast<float>(std::log10(static_cast<double>(arg)));
    const float scaled = 200.0f * log;
    const float sum = 10.0f + scaled;
    return sum * 10.0f;
  }
  if (n == 2) return 1200.0f;
  if (n == 3) return 1300.0f;
  if (n == 4 || n == 5) return 1500.0f;
  return 1000.0f;
}
