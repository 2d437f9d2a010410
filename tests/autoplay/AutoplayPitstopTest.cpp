// The scripted player's pit stop in the shipped scene: with every part broken at pit-stop
// level 1 (the biggest stop there is), walked through the same joystick a person uses,
// the stop is clean and leaves at least a quarter of the stopwatch, so a person who plays
// well but not perfectly can earn the bonus.
#include <gtest/gtest.h>

#include <cstdio>

#include "autoplay/AutoFinger.h"
#include "autoplay/PitstopWalker.h"
#include "core/PitstopEvents.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/ShippedPitstop.h"
#include "pitstop/Stickman.h"
#include "pitstop/TimerPanel.h"
#include "platform/input/Input.h"
#include "platform/scene/Find.h"
#include "platform/ui/Canvas.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(AutoplayPitstopTest, EveryPartBrokenIsFixedWithAQuarterOfTheStopwatchLeft) {
  SceneTestContext ctx(PITLANE_CONTENT_DIR);
  Input::Reset();
  Canvas::SetScreenSize(1080, 1920);
  PlayerStats::SetPitstopSpeedLevel(1);
  ASSERT_TRUE(LoadShippedPitstopWith(0.0f, 0.0f, 0.0f));
  bool paid = false, allFixed = false;
  Subscription p = PitstopEvents::PitstopSucceeded.Subscribe([&] { paid = true; });
  Subscription a = PitstopEvents::AllPartsFixed.Subscribe([&] { allFixed = true; });
  ctx.Step(2, kDt);
  int broken = 0;
  for (const CarPartToFix* part : FindObjectsOfType<CarPartToFix>()) broken += !part->IsFixed();
  ASSERT_EQ(broken, 8);

  AutoFinger finger;
  finger.Start(0.2f);
  PitstopWalker walker;
  walker.Reset();
  const TimerPanel* timer = FindObjectOfType<TimerPanel>();
  ASSERT_NE(timer, nullptr);
  float elapsed = 0.0f;
  for (int f = 0; f < 60 * 90 && !allFixed; ++f) {
    if (Stickman* mechanic = FindObjectOfType<Stickman>()) walker.Walk(*mechanic, finger);
    ctx.Step(1, kDt);
    elapsed = timer->TimeElapsed();
  }
  finger.Stop();
  ASSERT_TRUE(allFixed);
  EXPECT_TRUE(paid);
  const float left = timer->TimeForStop() - elapsed;
  std::printf("every part: %.2f s of %.0f s, %.2f s left (%.0f %%)\n", elapsed,
              timer->TimeForStop(), left, 100.0f * left / timer->TimeForStop());
  EXPECT_GE(left, 0.25f * timer->TimeForStop());
  Input::Reset();
  PlayerStats::Reset();
}

}  // namespace
