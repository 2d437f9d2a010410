// The mechanic through real frames and the on-screen stick: taking tools in the shelves'
// volumes one at a time, choosing the part to work on, starting and dropping a repair,
// a whole tire change with the real rack and tire, and his walking and falling speed.
#include "pitstop/Stickman.h"

#include <gtest/gtest.h>

#include "pitstop/MechanicScene.h"
#include "pitstop/TireTool.h"
#include "platform/time/Time.h"

namespace {

using StickmanTest = MechanicSceneTest;

TEST_F(StickmanTest, TakesAToolOnlyInsideAShelfVolumeAndOneAtATime) {
  LoadScene();
  Stickman* m = Mechanic();
  // Close to the rack but outside its volume (it reaches z -3, the body 0.4 round).
  ASSERT_TRUE(WalkTo({0, 1, -2.2f}, 0.05f));
  EXPECT_EQ(m->CurrentTool(), nullptr);

  ASSERT_TRUE(WalkTo({0, 1, -4}));
  ITool* tire = m->CurrentTool();
  ASSERT_NE(tire, nullptr);
  EXPECT_EQ(tire->ItemType(), ToolType::Tire);
  EXPECT_TRUE(tire->IsTwoHanded());
  GameObject* tireObject = HeldObject();
  EXPECT_TRUE(tireObject->ActiveInHierarchy());
  EXPECT_EQ(tireObject->transform()->Parent(), ctx.Find("Mechanic/Model/Hand")->transform());

  // Out and in again with a tire in hand: the rack hands out nothing more.
  ASSERT_TRUE(WalkTo({0, 1, 0}));
  ASSERT_TRUE(WalkTo({0, 1, -4}));
  EXPECT_EQ(m->CurrentTool(), tire);
  EXPECT_EQ(Shelf("TireRack")->CopyCount(), 1);

  // The fire box takes the tire back to its rack and hands over an extinguisher.
  ASSERT_TRUE(WalkTo({8, 1, 0}));
  ASSERT_NE(m->CurrentTool(), nullptr);
  EXPECT_EQ(m->CurrentTool()->ItemType(), ToolType::FireExtinguisher);
  EXPECT_FALSE(tireObject->ActiveSelf());
  EXPECT_EQ(m->CurrentToolType(), ToolType::FireExtinguisher);

  // The fuel tank: the extinguisher goes back, the one hose comes to the hand.
  GameObject* extinguisher = HeldObject();
  GameObject* hose = ctx.Find("Hose");
  ASSERT_TRUE(WalkTo({0, 1, -8}));
  ASSERT_NE(m->CurrentTool(), nullptr);
  EXPECT_EQ(m->CurrentTool()->ItemType(), ToolType::GasHose);
  EXPECT_FALSE(m->CurrentTool()->IsTwoHanded());
  EXPECT_FALSE(extinguisher->ActiveSelf());
  EXPECT_EQ(HeldObject(), hose);

  // Back at the rack the freed tire is handed out again; no new copy is made.
  ASSERT_TRUE(WalkTo({0, 1, -4}));
  EXPECT_EQ(HeldObject(), tireObject);
  EXPECT_EQ(Shelf("TireRack")->CopyCount(), 1);
}

struct ChoiceCase {
  const char* name;
  WheelLayout layout;
  const char* expected;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class PartChoiceTest : public MechanicSceneTest,
                       public ::testing::WithParamInterface<ChoiceCase> {};

// Walking up x 0, the mechanic enters the place whose volume reaches further down first.
// Two places at one spot are equally far wherever he stops.
TEST_P(PartChoiceTest, WorksOnTheClosestPartWithTiesToTheFirstEntered) {
  const ChoiceCase& c = GetParam();
  LoadScene(c.layout);
  ASSERT_TRUE(WalkTo({0, 1, -4}));
  Part("WheelA")->BreakPart();
  Part("WheelB")->BreakPart();
  ASSERT_TRUE(WalkTo({0, 1, 6}, 0.05f));
  Step(3);
  Stickman* m = Mechanic();
  EXPECT_EQ(m->CarPartsInVicinity().size(), 2u);
  ASSERT_NE(m->CurrentPartToFix(), nullptr);
  EXPECT_EQ(m->CurrentPartToFix(), Part(c.expected));
  EXPECT_TRUE(m->IsInRepairState());
  EXPECT_TRUE(Part(c.expected)->IsBeingRepaired());
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PartChoiceTest,
    ::testing::Values(ChoiceCase{"TieGoesToAEnteredFirst", {0, 0, 3, 4}, "WheelA"},
                      ChoiceCase{"TieGoesToBEnteredFirst", {0, 0, 4, 3}, "WheelB"},
                      ChoiceCase{"NearerBWinsThoughEnteredLater", {-3, 2, 3, 4}, "WheelB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickmanTest, WalkingOffMidRepairDropsItAndLosesTheProgress) {
  LoadScene();
  Part("WheelA")->BreakPart();
  ASSERT_TRUE(WalkTo({0, 1, -4}));
  ASSERT_TRUE(WalkTo({0, 1, 6}, 0.05f));
  Step(25);  // half a second of work
  CarPartToFix* wheel = Part("WheelA");
  ASSERT_TRUE(Mechanic()->IsInRepairState());
  EXPECT_GT(wheel->RepairProgress(), 5.0f);

  // A slight push only turns him: slower than 1 unit a second, the repair goes on.
  const float speed = Mechanic()->InputController()->PlayerSpeed();
  HoldStick({0.5f / speed, 0}, 5);
  EXPECT_TRUE(Mechanic()->IsInRepairState());
  EXPECT_TRUE(wheel->IsBeingRepaired());

  // Walking off at full stick: the repair ends on the first fast frame.
  PressStick();
  for (int i = 0; i < 3; ++i) MoveStick({0, -1});
  EXPECT_FALSE(Mechanic()->IsInRepairState());
  EXPECT_FALSE(wheel->IsBeingRepaired());
  EXPECT_EQ(wheel->RepairProgress(), 0.0f);
  for (int i = 0; i < 30; ++i) MoveStick({0, -1});  // out of the place's volume
  ReleaseStick();
  EXPECT_FALSE(wheel->IsBeingRepaired());
  EXPECT_EQ(wheel->RepairProgress(), 0.0f);
  EXPECT_FALSE(wheel->IsFixed());
  EXPECT_EQ(Mechanic()->CurrentPartToFix(), nullptr);
  ASSERT_NE(Mechanic()->CurrentTool(), nullptr);  // the tire stays in hand
  EXPECT_TRUE(HeldObject()->ActiveSelf());
}

TEST_F(StickmanTest, ChangesATireWithTheRealRackAndTire) {
  LoadScene();
  CarPartToFix* wheel = Part("WheelA");
  wheel->BreakPart();
  // The wrong tool never starts a repair.
  ASSERT_TRUE(WalkTo({8, 1, 0}));
  ASSERT_TRUE(WalkTo({0, 1, 6}, 0.05f));
  Step(10);
  EXPECT_FALSE(Mechanic()->IsInRepairState());
  EXPECT_FALSE(wheel->IsBeingRepaired());

  ASSERT_TRUE(WalkTo({0, 1, -4}));
  GameObject* tire = HeldObject();
  ASSERT_TRUE(WalkTo({0, 1, 6}, 0.05f));
  Step(2);
  ASSERT_TRUE(Mechanic()->IsInRepairState());
  EXPECT_FALSE(tire->ActiveSelf());  // on the wheel while it is fitted
  // 20 + 10 × 0.05 × 1 = 20.5 units a second: about 4.9 s.
  for (int i = 0; i < 300 && !wheel->IsFixed(); ++i) Step();
  EXPECT_TRUE(wheel->IsFixed());
  Step();
  EXPECT_FALSE(Mechanic()->IsInRepairState());
  EXPECT_EQ(Mechanic()->CurrentTool(), nullptr);
  EXPECT_EQ(Mechanic()->CurrentPartToFix(), nullptr);
  EXPECT_TRUE(Mechanic()->CarPartsInVicinity().empty());
  EXPECT_FALSE(tire->ActiveSelf());  // back in the rack's pool
  EXPECT_EQ(Mechanic()->CurrentToolType(), ToolType::Tire);

  // Same kind as the last, but the hands are empty: the rack hands over a tire again.
  ASSERT_TRUE(WalkTo({0, 1, -4}));
  EXPECT_EQ(HeldObject(), tire);
  EXPECT_TRUE(tire->ActiveSelf());
}

struct SpeedCase {
  const char* name;
  bool base40;
  int level;
  float speed;  // b + b × 0.1 × level
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class WalkingSpeedTest : public MechanicSceneTest,
                         public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WalkingSpeedTest, WalksAtTheBodysBaseGrownByATenthPerLevel) {
  const SpeedCase& c = GetParam();
  if (c.base40) UseBodyWithBase40();
  PlayerStats::SetPitstopSpeedLevel(c.level);
  LoadScene({}, {0, 1, -3});
  EXPECT_FLOAT_EQ(Mechanic()->InputController()->PlayerSpeed(), c.speed);
  Step(5);  // settle on the floor
  // Full stick for 10 frames, then half stick for 10: a half-pushed stick walks at half
  // the speed.
  const Vec3 from = MechanicAt();
  PressStick();
  for (int i = 0; i < 10; ++i) MoveStick({1, 0});
  const Vec3 mid = MechanicAt();
  for (int i = 0; i < 10; ++i) MoveStick({0, 0.5f});
  const Vec3 to = MechanicAt();
  ReleaseStick();
  EXPECT_NEAR(mid.x - from.x, c.speed * 10 * kMechanicFrame, 0.02f);
  EXPECT_NEAR(to.z - mid.z, c.speed * 0.5f * 10 * kMechanicFrame, 0.02f);
  EXPECT_NEAR(to.y, from.y, 0.01f);  // the fall ends on the floor
}

INSTANTIATE_TEST_SUITE_P(Levels, WalkingSpeedTest,
                         ::testing::Values(SpeedCase{"NoBodyLevel1", false, 1, 11.0f},
                                           SpeedCase{"NoBodyLevel4", false, 4, 14.0f},
                                           SpeedCase{"Base40Level1", true, 1, 44.0f},
                                           SpeedCase{"Base40Level3", true, 3, 52.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickmanTest, FallsAtAConstantSpeedAndLandsOnTheFloor) {
  LoadScene({}, {0, 20, -3});
  const float y0 = MechanicAt().y;
  Step(10);
  EXPECT_NEAR(y0 - MechanicAt().y, StickmanController::FallSpeed * 10 * kMechanicFrame, 1e-3f);
  Step(150);
  EXPECT_NEAR(MechanicAt().y, 0.9f, 0.05f);  // half the body's height above the floor
}

}  // namespace
