// A repairable part through real frames: the repair rate from the body's base pit-stop
// speed and the pit-stop speed level, the progress it reports, its finish, an interrupted
// repair, and its panel as the mechanic walks through its volume with or without the
// right tool.
#include "pitstop/CarPartToFix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pitstop/RepairScene.h"

namespace {

struct RateCase {
  const char* name;
  bool base40;  // the body with base 40; otherwise no body, the code's base of 10
  int level;    // pit-stop speed level
  float rate;   // progress units per second: 20 + base × 0.05 × level
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class RepairRateTest : public RepairSceneTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RepairRateTest, ProgressClimbsAtTheRateOfTheLevelAndFinishesAtAHundred) {
  const RateCase& c = GetParam();
  if (c.base40) UseBodyWithBase40();
  PlayerStats::SetPitstopSpeedLevel(c.level);
  LoadScene();
  CarPartToFix* wheel = Part("Wheel");
  wheel->BreakPart();
  Controller()->StartRepair(Tool("Tire"), wheel);

  // The frame on which the progress reaches 100, and that frame's report above 100.
  const int frames = static_cast<int>(std::ceil(100.0f / (c.rate * kRepairFrame)));
  Step(frames - 1);
  ASSERT_EQ(progress.size(), static_cast<size_t>(frames - 1));
  for (size_t i = 0; i < progress.size(); i += 25) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(progress[i], c.rate * kRepairFrame * static_cast<float>(i + 1), 1e-3f);
  }
  EXPECT_LT(progress.back(), 100.0f);
  EXPECT_FALSE(wheel->IsFixed());

  Step();
  ASSERT_EQ(progress.size(), static_cast<size_t>(frames + 1));
  EXPECT_GE(progress[frames - 1], 100.0f);
  EXPECT_EQ(progress.back(), 0.0f);  // the finish reports the part back at 0
  EXPECT_TRUE(wheel->IsFixed());
  EXPECT_FALSE(wheel->IsBeingRepaired());

  Step(50);  // a fixed part reports nothing more
  EXPECT_EQ(progress.size(), static_cast<size_t>(frames + 1));
}

INSTANTIATE_TEST_SUITE_P(Levels, RepairRateTest,
                         ::testing::Values(RateCase{"DefaultBaseLevel1", false, 1, 20.5f},
                                           RateCase{"DefaultBaseLevel4", false, 4, 22.0f},
                                           RateCase{"Base40Level2", true, 2, 24.0f},
                                           RateCase{"Base40Level4", true, 4, 28.0f}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                           return std::string(info.param.name);
                         });

using CarPartToFixTest = RepairSceneTest;

TEST_F(CarPartToFixTest, AFinishedRepairHidesThePanelAndRunsTheFinishedListOnce) {
  LoadScene();
  CarPartToFix* wheel = Part("Wheel");
  EXPECT_TRUE(wheel->IsFixed());  // fixed until something breaks it
  EXPECT_FALSE(Shown("Wheel/Panel"));
  EXPECT_EQ(wheel->PointTarget(), ctx.Find("Wheel/Point"));

  wheel->BreakPart();
  EXPECT_FALSE(wheel->IsFixed());
  EXPECT_TRUE(Shown("Wheel/Panel"));
  EXPECT_EQ(Log(), (std::vector<std::string>{"TireBroken"}));
  EXPECT_TRUE(progress.empty());  // breaking does not touch the progress

  Log().clear();
  Controller()->StartRepair(Tool("Tire"), wheel);
  Step(300);  // 6 s at 20.5 a second: done after about 4.9 s
  EXPECT_TRUE(wheel->IsFixed());
  EXPECT_FALSE(Shown("Wheel/Panel"));
  // The controller's finish comes first in the list, then the scene's own listener.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Tire:UseTool", "StartedRepair", "StoppedRepair",
                                             "Tire:FinishUseTool", "TireFixed"}));
}

TEST_F(CarPartToFixTest, AnInterruptedRepairLosesItsProgressAndStartsAgainFromZero) {
  LoadScene();
  CarPartToFix* wheel = Part("Wheel");
  wheel->BreakPart();
  Controller()->StartRepair(Tool("Tire"), wheel);
  Step(241);  // 98.81
  ASSERT_GT(progress.back(), 98.5f);
  ASSERT_LT(progress.back(), 100.0f);

  Controller()->DropRepair();
  EXPECT_EQ(progress.back(), 0.0f);
  EXPECT_FALSE(wheel->IsBeingRepaired());
  EXPECT_FALSE(wheel->IsFixed());
  EXPECT_TRUE(Shown("Wheel/Panel"));
  const size_t reports = progress.size();
  Step(10);
  EXPECT_EQ(progress.size(), reports);  // a dropped repair no longer climbs

  Controller()->StartRepair(Tool("Tire"), wheel);
  Step();
  EXPECT_NEAR(progress.back(), 20.5f * kRepairFrame, 1e-5f);
  Step(10);
  EXPECT_FALSE(wheel->IsFixed());
}

// The mechanic walks from the left through the tire place's volume and on, 5 units a
// second: inside from about 1.5 s to 2.5 s.
struct PanelCase {
  const char* name;
  const char* tool;  // in his hand, or nullptr for empty hands
  bool mechanic;     // the walking body answers as the mechanic
  bool broken;       // the tire place was broken first
  bool shownInside;  // the panel while he stands in the volume
  bool shownAfter;   // the panel once he has left it
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class PanelPresenceTest : public RepairSceneTest,
                          public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelPresenceTest, ThePanelHidesOnlyWhileTheMechanicIsThereWithTheRightTool) {
  const PanelCase& c = GetParam();
  LoadScene();
  if (c.broken) Part("Wheel")->BreakPart();
  if (c.tool) Mechanic()->SetTool(Tool(c.tool));
  if (!c.mechanic) GameObject::DestroyImmediate(Mechanic());  // just a body
  auto* body = ctx.Get<CharacterController>("Mechanic");
  const Vec3 walk(5, 0, 0);
  for (int i = 0; i < 100; ++i) {  // 2 s: at the place
    body->Move(walk * kRepairFrame);
    Step();
  }
  ASSERT_NEAR(ctx.Find("Mechanic")->transform()->Position().x, 0.0f, 0.2f);
  EXPECT_EQ(Shown("Wheel/Panel"), c.shownInside);
  for (int i = 0; i < 60; ++i) {  // 1.2 s more: well past it
    body->Move(walk * kRepairFrame);
    Step();
  }
  EXPECT_EQ(Shown("Wheel/Panel"), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, PanelPresenceTest,
    ::testing::Values(PanelCase{"RightTool", "Tire", true, true, false, true},
                      PanelCase{"WrongTool", "Extinguisher", true, true, true, true},
                      PanelCase{"EmptyHands", nullptr, true, true, true, true},
                      PanelCase{"NotTheMechanic", "Tire", false, true, true, true},
                      PanelCase{"FixedPart", "Tire", true, false, false, false}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace
