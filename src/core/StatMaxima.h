#pragma once
// The one formula behind every condition maximum (fuel tank, tires, car durability):
// flat values for the first sums of level + 4 × car body, then a logarithm of
// level + 3 × car body, in 32-bit steps. The progress model's table ends its flat part
// at 4; the damage models and the gauges keep a flat 1500 at 5 as well.

struct StatMaxima {
  static constexpr int ModelFlatEnd = 4;  ///< PlayerStats.CalculateMaxStatValue
  static constexpr int GaugeFlatEnd = 5;  ///< CarHealth, CarAIHealth, ProgressBar

  /// The maximum for `statLevel` on body `carIndex`; the flat part runs to `lastFlatSum`.
  static float Maximum(int statLevel, int carIndex, int lastFlatSum);
};
