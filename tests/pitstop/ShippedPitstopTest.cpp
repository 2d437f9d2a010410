// A whole pit stop in the shipped content: the coast track with a worn car steered into
// the pit lane, the pit-stop scene loaded on top while the race runs on, its broken parts
// as the car's condition says, repaired through the repair controller with a stand-in
// tool, the car driving out, the scene gone, the car back in the race repaired — paid when
// the stopwatch had not run out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/CarAI.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/ITool.h"
#include "pitstop/RepairController.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "platform/effects/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "player/CarPlayer.h"
#include "progress/MoneyManager.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kPitStopScene = 6;

// The hand's tool, of whatever kind the part needs.
class StandInTool : public Behaviour, public ITool {
 public:
  ToolType ItemType() const override { return type; }
  bool IsTwoHanded() const override { return false; }
  int ToolSkillLevel() const override { return PlayerStats::PlayerCarStats().PitStopSpeedLevel(); }
  void UseTool() override {}
  void FinishUseTool() override {}
  static void Describe(TypeInfo<StandInTool>&) {}
  ToolType type = ToolType::Tire;
};

struct StopCase {
  const char* name;
  float waitBeforeRepair;  // seconds in the pit stop before the first repair
  int bonus;               // money paid for the stop
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ShippedPitstopTest : public ::testing::TestWithParam<StopCase> {
 protected:
  ShippedPitstopTest() : ctx(PITLANE_CONTENT_DIR) {
    static bool registered = false;
    if (!registered) {
      Registry::Global().Component<StandInTool>("StandInTool");
      registered = true;
    }
    Input::Reset();
    Canvas::SetScreenSize(1080, 1920);
    // A returning player with some money, on disk: the track loads its save.
    PlayerStats::SetHasFinishedTutorialRace(true);
    PlayerStats::SetIsFirstPlaySession(false);
    PlayerStats::SetPitstopSpeedLevel(1);
    PlayerStats::SetMoneyCount(1000);
    SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  }
  ~ShippedPitstopTest() override { Input::Reset(); }

  bool PitStopLoaded() const {
    return SceneManager::GetSceneByBuildIndex(kPitStopScene) != nullptr;
  }
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
      if (done()) return true;
      ctx.Step(1, kDt);
    }
    return done();
  }
  static float FurthestComputerCar() {
    float d = 0;
    for (CarAI* car : FindObjectsOfType<CarAI>()) d = std::max(d, car->GetPointOnPath());
    return d;
  }

  SceneTestContext ctx;
};

TEST_P(ShippedPitstopTest, AWornCarStopsIsRepairedAndRejoinsTheRace) {
  const StopCase& c = GetParam();
  ASSERT_NE(SceneManager::LoadScene(2), nullptr);
  ctx.Step(1, kDt);
  auto* car = ctx.Get<CarPlayer>("PlayerCar");
  ASSERT_NE(car, nullptr);

  // Into the pit lane: a finger held to the left once the car nears the pit straight.
  ASSERT_TRUE(RunUntil([&] { return car->GetPointOnPath() > 380; }, 40));
  EXPECT_TRUE(PlayerStats::NeedsRepair());
  const Vec2 down(540, 400);
  Input::FeedTouch(1, TouchPhase::Began, down);
  Input::FeedTouch(1, TouchPhase::Moved, down + Vec2(-400, 0));
  ASSERT_TRUE(RunUntil([&] { return car->IsOnPitstop(); }, 20)) << "never stopped in the pit box";
  Input::FeedTouch(1, TouchPhase::Ended, down + Vec2(-400, 0));
  const int brokenTires = PlayerStats::GetBrokenTiresCount();
  const int fires = PlayerStats::GetFireCount();
  const bool gasLow = PlayerStats::IsGasLow();

  // The pit stop comes up on top; the race goes on underneath.
  ASSERT_TRUE(RunUntil([&] { return PitStopLoaded(); }, 3));
  EXPECT_NE(SceneManager::GetSceneByBuildIndex(2), nullptr);
  ctx.Step(60, kDt);
  const float rivalsBefore = FurthestComputerCar();
  ctx.Step(60, kDt);
  EXPECT_GT(FurthestComputerCar(), rivalsBefore + 5) << "the race stopped during the pit stop";
  EXPECT_TRUE(ctx.Get<AudioListener>("Pitstop/PitCamera")->IsActiveAndEnabled());
  EXPECT_FALSE(ctx.Get<AudioListener>("ChaseCamera/Lens")->IsActiveAndEnabled());

  // Exactly the parts the car's condition names are broken.
  std::vector<CarPartToFix*> broken;
  for (CarPartToFix* part : FindObjectsOfType<CarPartToFix>())
    if (!part->IsFixed()) broken.push_back(part);
  int tires = 0, burning = 0, fuel = 0;
  for (CarPartToFix* part : broken) {
    const std::string name = part->gameObject()->Name();
    tires += name.rfind("Tire", 0) == 0;
    burning += name.rfind("Fire", 0) == 0;
    fuel += name == "Fuel";
  }
  EXPECT_EQ(tires, brokenTires);
  EXPECT_EQ(burning, fires);
  EXPECT_EQ(fuel, gasLow ? 1 : 0);
  ASSERT_FALSE(broken.empty());

  ctx.Step(static_cast<int>(c.waitBeforeRepair / kDt), kDt);
  auto* repair = ctx.Get<RepairController>("Pitstop/Mechanic");
  ASSERT_NE(repair, nullptr);
  auto* tool = ctx.Find("Pitstop/Mechanic")->AddComponent<StandInTool>();
  for (CarPartToFix* part : broken) {
    tool->type = part->gameObject()->Name() == "Fuel"               ? ToolType::GasHose
                 : part->gameObject()->Name().rfind("Fire", 0) == 0 ? ToolType::FireExtinguisher
                                                                    : ToolType::Tire;
    repair->StartRepair(tool, part);
    ASSERT_TRUE(RunUntil([&] { return part->IsFixed(); }, 10)) << part->gameObject()->Name();
  }

  // The car drives out, the scene goes, the sound comes back, the car races on repaired.
  ASSERT_TRUE(RunUntil([&] { return !PitStopLoaded() && !car->IsOnPitstop(); }, 10));
  EXPECT_TRUE(ctx.Get<AudioListener>("ChaseCamera/Lens")->IsActiveAndEnabled());
  EXPECT_FLOAT_EQ(PlayerStats::CurrentGasAmount(), PlayerStats::MaxGasTankCapacity());
  EXPECT_FLOAT_EQ(PlayerStats::CurrentTireIntegrity(), PlayerStats::MaxTireIntegrity());
  EXPECT_FALSE(PlayerStats::NeedsRepair());
  EXPECT_EQ(PlayerStats::MoneyCount(), 1000 + c.bonus);
  const float back = car->GetPointOnPath();
  ctx.Step(180, kDt);
  EXPECT_GT(car->GetPointOnPath(), back + 10) << "the car did not drive on";
}

INSTANTIATE_TEST_SUITE_P(Coast, ShippedPitstopTest,
                         ::testing::Values(StopCase{"OnTime", 0.0f, 500},
                                           StopCase{"StopwatchRunsOutFirst", 78.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
