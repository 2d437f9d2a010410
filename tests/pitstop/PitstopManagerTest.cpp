// A whole stop through frames, from the car's condition to the drive-out: when it is
// paid (on time, with something repaired), when it is not (the stopwatch ran out first,
// or nothing was broken), and that it always ends with the car repaired and driving out.
#include "pitstop/PitstopManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pitstop/PitstopScene.h"

namespace {

constexpr int kStartMoney = 100;

class PitstopManagerTest : public PitstopSceneTest {
 protected:
  void SetUp() override { PlayerStats::SetMoneyCount(kStartMoney); }
  bool Logged(const std::string& what) const {
    return std::count(Log().begin(), Log().end(), what) == 1;
  }
};

// The bonus pays for repairs: a car with nothing broken earns nothing, and leaves.
TEST_F(PitstopManagerTest, NothingBrokenFinishesAtOnceUnpaidAndDrivesOut) {
  SetCondition({});
  LoadScene();
  EXPECT_EQ(Log(), (std::vector<std::string>{"AllPartsFixed"}));
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney);
  EXPECT_TRUE(CarAnimator()->IsInState("DriveOut"));

  ctx.Simulate(1.1f, kPitstopFrame);  // the drive-out clip lasts a second
  EXPECT_EQ(Log(), (std::vector<std::string>{"AllPartsFixed", "CarDroveOut"}));
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney);
}

TEST_F(PitstopManagerTest, ARepairOnTimeIsPaidOnceTheLastPartIsFixed) {
  SetCondition({1, 1, true});
  LoadScene();
  EXPECT_TRUE(Log().empty());

  Part("Tire1")->StartRepair(1);
  ctx.Simulate(6.0f, kPitstopFrame);
  Part("Fire1")->StartRepair(1);
  ctx.Simulate(6.0f, kPitstopFrame);
  EXPECT_TRUE(Log().empty());  // the fuel is still low
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney);
  EXPECT_TRUE(CarAnimator()->IsInState("Parked"));

  Part("Gas")->StartRepair(1);
  ctx.Simulate(6.0f, kPitstopFrame);
  EXPECT_EQ(Log(), (std::vector<std::string>{"PitstopSucceeded", "AllPartsFixed", "CarDroveOut"}));
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney + 500);
}

// Late: the stop still ends, the car is still repaired and drives out, but is not paid.
TEST_F(PitstopManagerTest, AStopwatchThatRunsOutFirstLeavesTheRepairUnpaid) {
  SetCondition({2, 0, true});
  LoadScene(PitstopSceneJson(3.0f));
  RepairAll();
  ctx.Simulate(1.1f, kPitstopFrame);
  EXPECT_EQ(Log(), (std::vector<std::string>{"TimesUp", "AllPartsFixed", "CarDroveOut"}));
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney);
  EXPECT_FALSE(PlayerStats::NeedsRepair());
  EXPECT_FLOAT_EQ(PlayerStats::CurrentTireIntegrity(), PlayerStats::MaxTireIntegrity());
}

// The stopwatch goes on after the repair; running out then changes nothing.
TEST_F(PitstopManagerTest, TimesUpAfterTheRepairChangesNothing) {
  SetCondition({0, 0, true});
  LoadScene(PitstopSceneJson(7.0f));
  RepairAll();  // the fuel: about 5 s at level 1, then a second's drive-out
  ctx.Simulate(3.0f, kPitstopFrame);
  EXPECT_EQ(Log(), (std::vector<std::string>{"PitstopSucceeded", "AllPartsFixed", "CarDroveOut",
                                             "TimesUp"}));
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney + 500);
}

// A manager that lists no parts has nothing to judge.
TEST_F(PitstopManagerTest, AManagerWithoutPartsDecidesNothing) {
  ctx.Load(R"({"objects": [{"name": "Manager", "components": [{"type": "PitstopManager"}]}]})");
  Step();
  ctx.Get<PitstopManager>("Manager")->CheckParts();
  EXPECT_TRUE(Log().empty());
}

}  // namespace
