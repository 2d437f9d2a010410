// The pit-stop tutorial in the shipped pit-stop scene: which lessons a stop runs and in
// what order, where the fingers point as the mechanic fetches tools and repairs, and the
// lesson card that pauses the stop until a tap after its delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pitstop/CarPartToFix.h"
#include "pitstop/MechanicScene.h"
#include "pitstop/TimerPanel.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "progress/SaveData.h"
#include "progress/SaveSystem.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/TutorialController.h"
#include "tutorial/UIElementPlacer.h"

namespace {

// What is broken at the stop and which kinds the player has learned already.
struct Stop {
  int tires = 0;  // 0..4
  int fires = 0;  // 0..3
  bool gasLow = false;
  bool knowsTires = false, knowsFire = false, knowsFuel = false;
};

class PitstopTutorialTest : public MechanicSceneTest {
 protected:
  PitstopTutorialTest() : MechanicSceneTest(PITLANE_CONTENT_DIR) {
    mechanicPath = "Pitstop/Mechanic";
    stickPath = "PitUI/Joystick";
  }

  // The learned kinds come from the save the scene loads; the condition from the race.
  void LoadStop(const Stop& s) {
    SaveSystem::SaveData(
        SaveData(1, 1, 1, 1, 0, 0, s.knowsTires, s.knowsFire, s.knowsFuel, false, 0, false, 2));
    PlayerStats::SetTireDurabilityLevel(1);
    PlayerStats::SetCarDurabilityLevel(1);
    PlayerStats::SetGasTankCapacityLevel(1);
    PlayerStats::InitCarHealthRelatedStats();
    const float tireShare[] = {0.9f, 0.7f, 0.5f, 0.3f, 0.1f};
    const float fireShare[] = {1.0f, 0.7f, 0.4f, 0.1f};
    PlayerStats::SetTireIntegrity(tireShare[s.tires] * PlayerStats::MaxTireIntegrity());
    PlayerStats::SetFireHealth(fireShare[s.fires] * PlayerStats::MaxFireHealth());
    PlayerStats::SetGasAmount((s.gasLow ? 0.5f : 1.0f) * PlayerStats::MaxGasTankCapacity());
    ASSERT_NE(SceneManager::LoadSceneFile("scenes/pitstop.json"), nullptr);
    Step(2);
  }

  // What the fingers on screen point out, sorted.
  static std::vector<std::string> Fingers() {
    std::vector<std::string> targets;
    for (UIElementPlacer* f : FindObjectsOfType<UIElementPlacer>())
      if (f->Subject()) targets.push_back(f->Subject()->Name());
    std::sort(targets.begin(), targets.end());
    return targets;
  }
  static std::vector<std::string> Are(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }
  // Fixes every broken part whose name starts with `prefix` at once.
  void FixAll(const std::string& prefix) {
    for (CarPartToFix* part : FindObjectsOfType<CarPartToFix>())
      if (!part->IsFixed() && part->gameObject()->Name().rfind(prefix, 0) == 0)
        part->FinishRepairment();
    Step(2);
  }
  PitstopTutorialPanel* Card(const std::string& name) const {
    return ctx.Get<PitstopTutorialPanel>("PitUI/" + name);
  }
  bool CardOpen(const std::string& name) const {
    GameObject* card = ctx.Find("PitUI/" + name);
    return card && card->ActiveInHierarchy();
  }
  void Tap() {
    Input::FeedTouch(9, TouchPhase::Began, {540, 900});
    Step();
    Input::FeedTouch(9, TouchPhase::Ended, {540, 900});
    Step();
  }
  // Waits for the first lesson's card (the car has driven in by then) and taps it away.
  void PastTheCard(const std::string& name) {
    Step(static_cast<int>(kCardDelay / kMechanicFrame) + 2);
    ASSERT_TRUE(CardOpen(name));
    Step(60);
    Tap();
    ASSERT_FALSE(CardOpen(name));
  }
  Vec3 Local(float x, float z) const {
    return ctx.Find("Pitstop")->transform()->Position() + Vec3(x, 0, z);
  }
  static constexpr float kCardDelay =
      1.8f;  // seconds from a lesson's start to its card, as shipped
};

struct LessonCase {
  const char* name;
  Stop stop;
  std::vector<std::string> shelves;  // the lessons, by the shelf each points at first
  bool tires, fire, fuel;            // learned after the stop
};
void PrintTo(const LessonCase& c, std::ostream* os) { *os << c.name; }

class PitstopLessonsTest : public PitstopTutorialTest,
                           public ::testing::WithParamInterface<LessonCase> {};

TEST_P(PitstopLessonsTest, OneLessonPerBrokenUnlearnedKindInOrder) {
  const LessonCase& c = GetParam();
  LoadStop(c.stop);
  for (const std::string& shelf : c.shelves) {
    SCOPED_TRACE(shelf);
    EXPECT_EQ(Fingers(), Are({shelf}));
    FixAll(shelf == "TireRack" ? "Tire" : shelf == "FireBox" ? "Fire" : "Fuel");
  }
  EXPECT_EQ(Fingers(), Are({}));
  EXPECT_EQ(ctx.Get<TutorialController>("Pitstop/Tutorial")->CurrentTutorial(), nullptr);
  EXPECT_EQ(PlayerStats::HasFixedTires(), c.tires);
  EXPECT_EQ(PlayerStats::HasFoughtFire(), c.fire);
  EXPECT_EQ(PlayerStats::HasRefueledGas(), c.fuel);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, PitstopLessonsTest,
    ::testing::Values(
        LessonCase{"EveryKindBrokenNothingLearned",
                   {1, 1, true},
                   {"TireRack", "FireBox", "FuelTank"},
                   true,
                   true,
                   true},
        LessonCase{"OnlyFuelLow", {0, 0, true}, {"FuelTank"}, false, false, true},
        LessonCase{"TiresLearnedAlready", {2, 1, false, true}, {"FireBox"}, true, true, false},
        LessonCase{"EverythingLearned", {2, 1, true, true, true, true}, {}, true, true, true}),
    [](const ::testing::TestParamInfo<LessonCase>& info) { return std::string(info.param.name); });

TEST_F(PitstopTutorialTest, EverythingLearnedShowsNoCardEither) {
  LoadStop({2, 1, true, true, true, true});
  Step(static_cast<int>(2 * kCardDelay / kMechanicFrame));
  EXPECT_EQ(Fingers(), Are({}));
  EXPECT_FALSE(CardOpen("TireCard"));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PitstopTutorialTest, TheWrongToolSendsTheFingerBackToTheShelf) {
  LoadStop({1, 0, false});
  PastTheCard("TireCard");
  ASSERT_TRUE(WalkTo(Local(1.45f, 2.45f)));  // round the car's front
  ASSERT_TRUE(WalkTo(Local(-2.3f, 2.65f)));  // the tire rack
  EXPECT_EQ(Fingers(), Are({"TireFL"}));
  ASSERT_TRUE(WalkTo(Local(-1.45f, 2.45f)));
  ASSERT_TRUE(WalkTo(Local(1.45f, 2.45f)));
  ASSERT_TRUE(WalkTo(Local(3.0f, 0.0f)));
  ASSERT_TRUE(WalkTo(Local(2.45f, -2.85f)));  // the fire box: an extinguisher instead
  ASSERT_NE(Mechanic()->CurrentTool(), nullptr);
  EXPECT_EQ(Mechanic()->CurrentTool()->ItemType(), ToolType::FireExtinguisher);
  EXPECT_EQ(Fingers(), Are({"TireRack"}));
}

TEST_F(PitstopTutorialTest, NoFingerWhileRepairingAndBackOnThePartsWhenInterrupted) {
  LoadStop({2, 0, false});
  PastTheCard("TireCard");
  ASSERT_TRUE(WalkTo(Local(1.45f, 2.45f)));
  ASSERT_TRUE(WalkTo(Local(-2.3f, 2.65f)));
  EXPECT_EQ(Fingers(), Are({"TireFL", "TireFR"}));
  ASSERT_TRUE(WalkTo(Local(-1.9f, 1.3f), 0.1f));
  Step(5);
  ASSERT_TRUE(Mechanic()->IsInRepairState());
  EXPECT_EQ(Fingers(), Are({}));
  HoldStick({0, -1}, 6);  // a step off the wheel, the tire still in hand
  ASSERT_FALSE(Mechanic()->IsInRepairState());
  ASSERT_NE(Mechanic()->CurrentTool(), nullptr);
  EXPECT_EQ(Fingers(), Are({"TireFL", "TireFR"}));
}

TEST_F(PitstopTutorialTest, ALessonFixedBeforeItsTurnFinishesAtOnceWithoutItsCard) {
  LoadStop({1, 0, true});
  FixAll("Fuel");  // during the tire lesson
  EXPECT_FALSE(PlayerStats::HasRefueledGas());
  FixAll("Tire");
  EXPECT_TRUE(PlayerStats::HasRefueledGas());
  EXPECT_EQ(ctx.Get<TutorialController>("Pitstop/Tutorial")->CurrentTutorial(), nullptr);
  Step(static_cast<int>(2 * kCardDelay / kMechanicFrame));
  EXPECT_FALSE(CardOpen("GasCard"));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PitstopTutorialTest, TheCardPausesTheStopAndOnlyATapAfterItsDelayClosesIt) {
  LoadStop({1, 0, false});
  Step(static_cast<int>(kCardDelay / kMechanicFrame) + 2);
  ASSERT_TRUE(CardOpen("TireCard"));
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  const double pausedAt = Time::GameTime();
  const float stopwatch = ctx.Get<TimerPanel>("PitUI/Stopwatch")->TimeElapsed();

  Step(20);  // 0.4 s: within the card's one-second delay
  Tap();
  EXPECT_TRUE(CardOpen("TireCard"));
  Step(40);
  EXPECT_EQ(Time::GameTime(), pausedAt);
  EXPECT_EQ(ctx.Get<TimerPanel>("PitUI/Stopwatch")->TimeElapsed(), stopwatch);

  Tap();  // past the delay
  EXPECT_FALSE(CardOpen("TireCard"));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  Step(10);
  EXPECT_GT(Time::GameTime(), pausedAt);
  EXPECT_GT(ctx.Get<TimerPanel>("PitUI/Stopwatch")->TimeElapsed(), stopwatch);
  // The race tutorial spaces its cards by game time since the last one closed.
  EXPECT_FALSE(Card("TireCard")->CanBeOpen(1.0f));
  Step(60);
  EXPECT_TRUE(Card("TireCard")->CanBeOpen(1.0f));
}

}  // namespace
