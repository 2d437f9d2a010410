// The stopwatch through frames: its dial fills with the elapsed share of the stop time,
// turns red and raises TimesUp once when the time is used up, its hand turns once over
// the stop time, and it starts afresh when shown again. The word under it turns late
// when the time runs out with a part still broken, and not once every part is fixed.
#include "pitstop/TimerPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pitstop/PitstopScene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace {

constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

class TimerPanelTest : public PitstopSceneTest {
 protected:
  UIImage* Fill() const { return ctx.Get<UIImage>("Canvas/Timer/Fill"); }
  static int TimesUpCount() {
    return static_cast<int>(std::count(Log().begin(), Log().end(), "TimesUp"));
  }
  // The hand's turn in degrees, 0..360.
  float HandAngle() const {
    const float z = ctx.Find("Canvas/Timer/Arrow")->transform()->LocalEulerAngles().z;
    return std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f);
  }
};

TEST_F(TimerPanelTest, FillsTurnsRedAndRaisesTimesUpOnce) {
  LoadScene(PitstopSceneJson(2.0f));
  EXPECT_NEAR(Fill()->FillAmount(), 0.01f, 1e-4f);
  EXPECT_EQ(Fill()->GetColor(), kGreen);

  ctx.Simulate(0.98f, kPitstopFrame);  // one second in
  EXPECT_NEAR(Fill()->FillAmount(), 0.5f, 1e-3f);
  EXPECT_NEAR(Timer()->TimeElapsed(), 1.0f, 1e-3f);

  ctx.Simulate(0.94f, kPitstopFrame);
  EXPECT_EQ(TimesUpCount(), 0);
  EXPECT_EQ(Fill()->GetColor(), kGreen);
  EXPECT_TRUE(Timer()->IsTicking());
  Step(4);  // past two seconds
  EXPECT_EQ(TimesUpCount(), 1);
  EXPECT_EQ(Fill()->GetColor(), kRed);
  EXPECT_FALSE(Timer()->IsTicking());
  EXPECT_EQ(Fill()->FillAmount(), 1.0f);

  ctx.Simulate(3.0f, kPitstopFrame);
  EXPECT_EQ(TimesUpCount(), 1);
  EXPECT_NEAR(Timer()->TimeElapsed(), 2.0f, 0.03f);  // it counts no further
}

TEST_F(TimerPanelTest, TheHandTurnsOnceOverTheStopTime) {
  LoadScene(PitstopSceneJson(4.0f));
  EXPECT_NEAR(HandAngle(), 30.0f - 360.0f * 0.02f / 4.0f, 0.1f);  // one frame in
  ctx.Simulate(1.98f, kPitstopFrame);                             // half the stop time
  EXPECT_NEAR(HandAngle(), 210.0f, 0.1f);
  ctx.Simulate(3.0f, kPitstopFrame);
  EXPECT_NEAR(std::fmod(HandAngle() + 180.0f, 360.0f), 210.0f, 0.1f);  // back at 30
}

TEST_F(TimerPanelTest, HidingResetsTheDialAndShowingCountsAfresh) {
  LoadScene(PitstopSceneJson(2.0f));
  ctx.Simulate(1.0f, kPitstopFrame);
  GameObject* timer = ctx.Find("Canvas/Timer");
  timer->SetActive(false);
  EXPECT_EQ(Fill()->FillAmount(), 0.0f);
  EXPECT_EQ(Timer()->TimeElapsed(), 0.0f);
  EXPECT_NEAR(HandAngle(), 30.0f, 1e-3f);

  timer->SetActive(true);
  ctx.Simulate(1.9f, kPitstopFrame);
  EXPECT_EQ(TimesUpCount(), 0);
  EXPECT_EQ(Fill()->GetColor(), kGreen);
  ctx.Simulate(0.2f, kPitstopFrame);
  EXPECT_EQ(TimesUpCount(), 1);
}

struct StopTimeCase {
  const char* name;
  float set;       // seconds, as the scene sets it
  float expected;  // seconds the stopwatch allows
};
void PrintTo(const StopTimeCase& c, std::ostream* os) { *os << c.name; }

class TimerPanelStopTimeTest : public TimerPanelTest,
                               public ::testing::WithParamInterface<StopTimeCase> {};

TEST_P(TimerPanelStopTimeTest, ANonPositiveStopTimeBecomesSixtySeconds) {
  LoadScene(PitstopSceneJson(GetParam().set));
  EXPECT_EQ(Timer()->TimeForStop(), GetParam().expected);
  EXPECT_NEAR(Fill()->FillAmount(), 0.02f / GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(StopTimes, TimerPanelStopTimeTest,
                         ::testing::Values(StopTimeCase{"Ten", 10.0f, 10.0f},
                                           StopTimeCase{"Zero", 0.0f, 60.0f},
                                           StopTimeCase{"Negative", -5.0f, 60.0f}),
                         CaseName<StopTimeCase>);

struct StatusCase {
  const char* name;
  bool repairFirst;  // every part fixed before the stopwatch runs out
  const char* word;  // under the stopwatch once it has run out
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class StopwatchStatusTest : public TimerPanelTest,
                            public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StopwatchStatusTest, TurnsLateOnlyWhileAPartIsStillBroken) {
  PlayerStats::SetTireDurabilityLevel(1);
  PlayerStats::SetCarDurabilityLevel(1);
  PlayerStats::SetGasTankCapacityLevel(1);
  PlayerStats::InitCarHealthRelatedStats();
  PlayerStats::SetTireIntegrity(0.7f * PlayerStats::MaxTireIntegrity());  // one tire
  LoadScene(PitstopSceneJson(8.0f, "", R"({"name": "Words", "components": [{"type": "Canvas"}],
    "children": [{"name": "Status", "components": [{"type": "RectTransform"},
      {"type": "Text", "_text": "ON TIME"},
      {"type": "StopwatchStatus", "_lateText": "LATE"}]}]},)"));
  const Text* word = ctx.Get<Text>("Words/Status");
  ASSERT_EQ(BrokenParts().size(), 1u);
  if (GetParam().repairFirst) RepairAll();
  EXPECT_EQ(word->GetText(), "ON TIME");
  ctx.Simulate(8.5f, kPitstopFrame);
  ASSERT_EQ(TimesUpCount(), 1);
  EXPECT_EQ(word->GetText(), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Stops, StopwatchStatusTest,
                         ::testing::Values(StatusCase{"RepairedInTime", true, "ON TIME"},
                                           StatusCase{"StillBroken", false, "LATE"}),
                         CaseName<StatusCase>);

}  // namespace
