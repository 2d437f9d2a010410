/*
 * Feeds made-up frame times to the resolution scaler and checks the level it settles on: a render
 * scale and a sample count. Late or heavily loaded frames lower the level, and a long run of light
 * frames on time raises it. The scaler carries its history from frame to frame, so the order and
 * exact number of frames fed matter, and each scenario starts with a fresh one.
 */
#include "platform/render/ResolutionScaler.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr double kOnTime = 16.7;  // ms between frames at 60 Hz
constexpr double kLight = 6.0;    // ms of work that leaves room
void Feed(ResolutionScaler& s, int frames, double intervalMs, double workMs = kLight) {
  for (int i = 0; i < frames; ++i) s.AddFrame(intervalMs, workMs);
}
using Level = ResolutionScaler::Level;
using S = ResolutionScaler;
}  // namespace

TEST(ResolutionScalerTest, StartsAtFullResolutionAndEarnsTheSamplesOnlyByLightFramesOnTime) {
  ResolutionScaler s(true);
  EXPECT_EQ(s.Current(), (Level{1.0f, 0}));
  Feed(s, S::kFramesBeforeUp - 1, kOnTime);
  EXPECT_EQ(s.Current(), (Level{1.0f, 0}));
  // The last frame of the wait brings the samples; one fewer, checked above, must not.
  Feed(s, 1, kOnTime);
  EXPECT_EQ(s.Current(), (Level{1.0f, 4}));
  ResolutionScaler noSamples(false);
  Feed(noSamples, 10 * S::kFramesBeforeUp, kOnTime);
  EXPECT_EQ(noSamples.Current(), (Level{1.0f, 0}));
  // On time but with little room: the samples would make it late.
  ResolutionScaler busy(true);
  // 13 ms of work in a 16.7 ms frame is on time but not light, so even ten times the wait earns
  // nothing.
  Feed(busy, 10 * S::kFramesBeforeUp, kOnTime, 13.0);
  EXPECT_EQ(busy.Current(), (Level{1.0f, 0}));
}

TEST(ResolutionScalerTest, AFewLateFramesStepDownAtOnceVeryLateOnesTwoAndNeverBelowHalf) {
  struct Case {
    const char* what;
    int frames;
    double intervalMs, workMs;
    float scale;
  } cases[] = {
      {"on time", 600, kOnTime, kLight, 1.0f},
      {"two late frames are not yet a trend", 2, 30.0, kLight, 1.0f},
      {"three late frames", 3, 30.0, kLight, 0.85f},
      {"late again at the level below", 3 + 2 + 3, 30.0, kLight, 0.72f},
      {"on time but the work nearly fills the frame", 3, kOnTime, 16.0, 0.85f},
      {"very late: two steps", 3, 60.0, kLight, 0.72f},
      {"very late throughout", 600, 150.0, 40.0, 0.5f},
  };
  // In the 3 + 2 + 3 case, three late frames step to 0.85, two are passed over after the change,
  // and three more step to 0.72.
  for (const Case& c : cases) {
    ResolutionScaler s(false);
    Feed(s, c.frames, c.intervalMs, c.workMs);
    EXPECT_FLOAT_EQ(s.Current().scale, c.scale) << c.what;
  }
}

TEST(ResolutionScalerTest, ALateFrameNowAndThenIsNotATrend) {
  ResolutionScaler s(false);
  for (int i = 0; i < 100; ++i) {
    Feed(s, 1, 50.0);
    // Each late frame is 50 ms, so it is the count of late frames that holds the level, not their
    // mildness.
    Feed(s, S::kWindow / 2, kOnTime);  // at most two late frames in any window
  }
  EXPECT_FLOAT_EQ(s.Current().scale, 1.0f);
}

TEST(ResolutionScalerTest, ALevelThatWasTooSlowWaitsTwiceAsLongEachTimeBeforeItIsTriedAgain) {
  ResolutionScaler s(false);
  Feed(s, S::kLateToStep, 30.0);  // 1.0 fails once
  ASSERT_FLOAT_EQ(s.Current().scale, 0.85f);
  // Two frames after the change do not count, then the doubled wait runs, here one frame short.
  Feed(s, 2 + 2 * S::kFramesBeforeUp - 1, kOnTime);
  EXPECT_FLOAT_EQ(s.Current().scale, 0.85f);
  Feed(s, 1, kOnTime);
  ASSERT_FLOAT_EQ(s.Current().scale, 1.0f);
  Feed(s, 2 + S::kLateToStep, 30.0);  // and a second time
  ASSERT_FLOAT_EQ(s.Current().scale, 0.85f);
  // The second failure doubles the wait again, to four times the base.
  Feed(s, 2 + 4 * S::kFramesBeforeUp - 1, kOnTime);
  EXPECT_FLOAT_EQ(s.Current().scale, 0.85f);
  Feed(s, 1, kOnTime);
  EXPECT_FLOAT_EQ(s.Current().scale, 1.0f);
  // A heavy frame on the way up starts the wait again.
  ResolutionScaler t(false);
  Feed(t, S::kLateToStep, 30.0);
  Feed(t, 2 + S::kFramesBeforeUp, kOnTime);
  Feed(t, 1, kOnTime, 12.0);
  // The light frames before and after the heavy one add up to the full doubled wait. Had the heavy
  // frame merely been skipped, the level would rise here; staying at 0.85 shows the count
  // restarted.
  Feed(t, S::kFramesBeforeUp, kOnTime);
  EXPECT_FLOAT_EQ(t.Current().scale, 0.85f);
}

TEST(ResolutionScalerTest, AStallOrANonsenseFrameIsNotCounted) {
  ResolutionScaler s(false);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each value fills three windows, so counting it as late would have lowered the scale.
  for (double ms : {5000.0, -1.0, 0.0, inf, nan}) Feed(s, 3 * S::kWindow, ms);
  // Here the interval is good and just the work time is nonsense, which must not pass for a heavy
  // load either.
  for (double work : {-5.0, inf, nan}) Feed(s, 3 * S::kWindow, kOnTime, work);
  EXPECT_FLOAT_EQ(s.Current().scale, 1.0f);
}
