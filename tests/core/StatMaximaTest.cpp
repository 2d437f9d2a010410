// The shared condition-maximum rule: the model's and the damage models' tables part only
// at a level sum of 5, and absurd levels from a damaged save wrap instead of overflowing.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "ai/CarAIHealth.h"
#include "core/StatMaxima.h"
#include "player/CarHealth.h"
#include "progress/PlayerStats.h"

TEST(StatMaxima, TheTwoTablesPartOnlyAtFive) {
  for (int level = 0; level <= 4; ++level) {
    for (int car = 0; car <= 3; ++car) {
      const float model = PlayerStats::CalculateMaxStatValue(level, car);
      const float gauge = CarHealth::CalculateStatLevel(level, car);
      if (level + 4 * car == 5) {
        EXPECT_FLOAT_EQ(gauge, 1500.0f);
        EXPECT_NEAR(model, 1304.1f, 0.1f);
      } else {
        EXPECT_FLOAT_EQ(gauge, model) << level << "," << car;
      }
      EXPECT_FLOAT_EQ(CarAIHealth::CalculateStatLevel(level, car), gauge);
    }
  }
}

// NaN (a logarithm of a wrapped negative sum) counts as the same result.
bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST(StatMaxima, AbsurdLevelsWrapTheSameEverywhere) {
  const std::pair<int, int> cases[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {1, INT_MIN}};
  for (auto [level, car] : cases) {
    const float gauge = StatMaxima::Maximum(level, car, StatMaxima::GaugeFlatEnd);
    EXPECT_TRUE(Same(CarAIHealth::CalculateStatLevel(level, car), gauge));
    EXPECT_TRUE(Same(CarHealth::CalculateStatLevel(level, car), gauge));
  }
}
