// The lap count of the race screen: laps turn over as the player's car passes the line
// (wherever the grid stood), the final-lap sign comes up once for its moment with its
// event, and the race clock from green to the finish lands on the result card.
#include "race/LapCounter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/spline/SplinePath.h"
#include "platform/ui/Text.h"
#include "race/FinishLine.h"
#include "race/RaceTestCars.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 0.1f;
constexpr float kLine = 10.0f;  // path units from the path's start to the line

const char* kScene = R"({"objects": [
  {"name": "Track", "components": [{"type": "SplinePath", "_points":
    [[0,0,0],[0,0,500],[300,0,500],[300,0,0]]}]},
  {"name": "Line", "components": [{"type": "FinishLine", "_lapCount": 3}]},
  {"name": "Player", "components": [{"type": "TestPlayer"}]},
  {"name": "Lap", "components": [{"type": "Text"}]},
  {"name": "Sign", "active": false},
  {"name": "Time", "components": [{"type": "Text"}]},
  {"name": "Laps", "components": [{"type": "LapCounter", "_player": "Player", "_finishLine": "Line",
    "_path": "Track", "_lapText": "Lap", "_finalLapSign": "Sign", "_timeText": "Time",
    "_lineDistance": 10, "_finalLapSignSeconds": 2.5}]}
]})";

class LapCounterTest : public ::testing::Test {
 protected:
  LapCounterTest() {
    RegisterTestCars();
    ctx.Load(kScene);
    player = ctx.Get<TestPlayer>("Player");
    laps = ctx.Get<LapCounter>("Laps");
    lap = ctx.Get<SplinePath>("Track")->Length();
    finalLaps = LapCounter::FinalLapBegun.Subscribe([this] { ++finalLapEvents; });
  }
  std::string At(float point) {
    player->_point = point;
    ctx.Step(1, kDt);
    return ctx.Get<Text>("Lap")->GetText();
  }
  bool SignShown() const { return ctx.Find("Sign")->ActiveSelf(); }

  SceneTestContext ctx;
  TestPlayer* player = nullptr;
  LapCounter* laps = nullptr;
  float lap = 0;
  int finalLapEvents = 0;
  Subscription finalLaps;
};

TEST_F(LapCounterTest, LapsTurnOverAtTheLineWhereverTheGridStood) {
  EXPECT_EQ(At(0), "LAP 1/3");   // behind the line
  EXPECT_EQ(At(24), "LAP 1/3");  // a grid slot past it: the start crossing is no lap
  EXPECT_EQ(At(kLine + lap - 1), "LAP 1/3");
  EXPECT_EQ(At(kLine + lap + 1), "LAP 2/3");
  EXPECT_FALSE(SignShown());
  EXPECT_EQ(At(kLine + 2 * lap + 1), "LAP 3/3");
  EXPECT_EQ(At(kLine + 4 * lap), "LAP 3/3");  // never past the last
  EXPECT_EQ(laps->Lap(), 3);
}

TEST_F(LapCounterTest, TheFinalLapSignComesUpOnceForItsMoment) {
  At(kLine + lap + 1);
  At(kLine + 2 * lap + 1);
  EXPECT_TRUE(SignShown());
  EXPECT_EQ(finalLapEvents, 1);
  ctx.Simulate(2.3f, kDt);
  EXPECT_TRUE(SignShown());
  ctx.Simulate(0.4f, kDt);
  EXPECT_FALSE(SignShown());
  At(kLine + 2 * lap + 50);
  EXPECT_FALSE(SignShown());
  EXPECT_EQ(finalLapEvents, 1);
}

TEST_F(LapCounterTest, TheClockRunsFromGreenToTheFinishOntoTheCard) {
  ctx.Simulate(3.0f, kDt);  // the lights
  EXPECT_EQ(laps->RaceSeconds(), 0.0f);
  laps->StartClock();
  ctx.Simulate(83.4f, kDt);
  FinishLine::RaceFinished.Invoke();
  ctx.Simulate(5.0f, kDt);
  EXPECT_NEAR(laps->RaceSeconds(), 83.4f, 0.11f);
  EXPECT_EQ(ctx.Get<Text>("Time")->GetText(),
            "TIME " + LapCounter::FormatTime(laps->RaceSeconds()));
}

TEST(LapCounterFormat, MinutesSecondsAndTenths) {
  const std::pair<float, const char*> cases[] = {{0.0f, "0:00.0"},
                                                 {9.94f, "0:09.9"},
                                                 {59.96f, "1:00.0"},
                                                 {151.44f, "2:31.4"},
                                                 {-3.0f, "0:00.0"}};
  for (const auto& [seconds, shown] : cases)
    EXPECT_EQ(LapCounter::FormatTime(seconds), shown) << seconds;
}

}  // namespace
