#include "platform/render/ResolutionScaler.h"

#include <gtest/gtest.h>

namespace {
void Feed(ResolutionScaler& s, double ms, int frames) {
  for (int i = 0; i < frames; ++i) s.AddFrame(ms);
}
using Level = ResolutionScaler::Level;
}  // namespace

TEST(ResolutionScalerTest, StartsAtFullResolutionAndEarnsTheSamplesOnlyByFramesOnTime) {
  ResolutionScaler s(true);
  EXPECT_EQ(s.Current(), (Level{1.0f, 0}));
  Feed(s, 16.7, ResolutionScaler::kFramesBeforeUp - ResolutionScaler::kWindow);
  EXPECT_EQ(s.Current(), (Level{1.0f, 0}));
  Feed(s, 16.7, ResolutionScaler::kWindow);
  EXPECT_EQ(s.Current(), (Level{1.0f, 4}));
  ResolutionScaler noSamples(false);
  Feed(noSamples, 16.7, 10 * ResolutionScaler::kFramesBeforeUp);
  EXPECT_EQ(noSamples.Current(), (Level{1.0f, 0}));
}

TEST(ResolutionScalerTest, SlowFramesStepDownOneLevelVerySlowTwoAndNeverBelowHalf) {
  struct Case {
    double ms;
    int windows;
    float scale;
  } cases[] = {{16.7, 4, 1.0f},  {25.0, 1, 0.85f}, {25.0, 2, 0.72f},
               {60.0, 1, 0.72f}, {60.0, 2, 0.5f},  {150.0, 20, 0.5f}};
  for (const Case& c : cases) {
    ResolutionScaler s(false);
    Feed(s, c.ms, c.windows * ResolutionScaler::kWindow);
    EXPECT_FLOAT_EQ(s.Current().scale, c.scale) << c.ms << " ms for " << c.windows << " windows";
  }
}

TEST(ResolutionScalerTest, ALevelThatWasTooSlowWaitsTwiceAsLongEachTimeBeforeItIsTriedAgain) {
  ResolutionScaler s(false);
  Feed(s, 25.0, ResolutionScaler::kWindow);  // 1.0 fails once
  ASSERT_FLOAT_EQ(s.Current().scale, 0.85f);
  Feed(s, 16.7, 2 * ResolutionScaler::kFramesBeforeUp - ResolutionScaler::kWindow);
  EXPECT_FLOAT_EQ(s.Current().scale, 0.85f);
  Feed(s, 16.7, ResolutionScaler::kWindow);
  ASSERT_FLOAT_EQ(s.Current().scale, 1.0f);
  Feed(s, 25.0, ResolutionScaler::kWindow);  // and a second time
  Feed(s, 16.7, 4 * ResolutionScaler::kFramesBeforeUp - ResolutionScaler::kWindow);
  EXPECT_FLOAT_EQ(s.Current().scale, 0.85f);
  Feed(s, 16.7, ResolutionScaler::kWindow);
  EXPECT_FLOAT_EQ(s.Current().scale, 1.0f);
}

TEST(ResolutionScalerTest, AStallOrANonsenseIntervalIsNotCountedAsAFrame) {
  ResolutionScaler s(false);
  for (double ms : {5000.0, -1.0, 0.0, 1e300 * 10}) Feed(s, ms, 3 * ResolutionScaler::kWindow);
  EXPECT_FLOAT_EQ(s.Current().scale, 1.0f);
}
