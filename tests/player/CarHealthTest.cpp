// The player car's damage model: its own maxima, wear by distance, the empty-tank crawl,
// hits and fire effects, the broken threshold and the values it trades with PlayerStats.
#include "player/CarHealth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/effects/ParticleSystem.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/PathFollowerController.h"
#include "support/SceneTestContext.h"

namespace {

// A car root `name` with its damage model and `fireEffects` fire effects as children.
std::string CarScene(float startHealthPercentage, int fireEffects = 3,
                     const std::string& name = "Car") {
  std::string fires, list;
  for (int i = 1; i <= fireEffects; ++i) {
    const std::string n = "Fire" + std::to_string(i);
    fires += std::string(i > 1 ? "," : "") + R"({"name": ")" + n +
             R"(", "components": [{"type": "ParticleSystem"}]})";
    list += std::string(i > 1 ? "," : "") + "\"" + name + "/" + n + "\"";
  }
  return R"({"objects": [{"name": ")" + name + R"(", "components": [
    {"type": "CarHealth", "_startHealthPercentage": )" +
         std::to_string(startHealthPercentage) + R"(, "_carFireParticles": [)" + list +
         R"(]}], "children": [)" + fires + "]}]}";
}

// Levels 1 on the first body: every maximum is 1000.
const CarStats kFirstCar(1, 1, 1, 1, 0);

class CarHealthTest : public ::testing::Test {
 protected:
  void Build(float startHealthPercentage = 1, int fireEffects = 3, CarStats stats = kFirstCar) {
    ctx.Load(CarScene(startHealthPercentage, fireEffects));
    health = ctx.Get<CarHealth>("Car");
    health->Initialize(stats, &follower, nullptr);
    ctx.Step(1);
  }
  int BurningFires(const std::string& car = "Car") const {
    int n = 0;
    for (const char* f : {"/Fire1", "/Fire2", "/Fire3"}) {
      GameObject* go = ctx.Find(car + f);
      if (go && go->ActiveSelf() && go->GetComponent<ParticleSystem>()->IsPlaying()) ++n;
    }
    return n;
  }

  SceneTestContext ctx;
  PathFollowerController follower{nullptr, nullptr, 27, 0};
  CarHealth* health = nullptr;
};

// The damage model's maxima agree with PlayerStats' formula everywhere but at n = 5 (the
// first level of the second body), where it keeps the flat 1500.
TEST(CarHealthStatLevelTest, MatchesTheStatisticsExceptAtTheFirstLevelOfTheSecondBody) {
  struct Row {
    int level, carIndex;
    float expected;
  };
  const Row rows[] = {{1, 0, 1000}, {2, 0, 1200}, {3, 0, 1300}, {4, 0, 1500},
                      {1, 1, 1500}, {0, 0, 1000}, {-3, 0, 1000}};
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level) + ", car " + std::to_string(r.carIndex));
    EXPECT_EQ(CarHealth::CalculateStatLevel(r.level, r.carIndex), r.expected);
  }
  EXPECT_NEAR(PlayerStats::CalculateMaxStatValue(1, 1), 1304.12f, 0.01f);
  for (int carIndex = 0; carIndex < 4; ++carIndex) {
    for (int level = 1; level <= 4; ++level) {
      if (level + 4 * carIndex == 5) continue;
      SCOPED_TRACE("level " + std::to_string(level) + ", car " + std::to_string(carIndex));
      EXPECT_EQ(CarHealth::CalculateStatLevel(level, carIndex),
                PlayerStats::CalculateMaxStatValue(level, carIndex));
    }
  }
}

TEST_F(CarHealthTest, InitializeFillsTheCarAndReportsGasTiresFireInOrder) {
  ctx.Load(CarScene(0.6f));
  health = ctx.Get<CarHealth>("Car");
  std::vector<std::string> raised;
  auto g = health->GasAmountRecalculated.Subscribe(
      [&](float v) { raised.push_back("gas " + std::to_string(static_cast<int>(v))); });
  auto t = health->TireIntegrityRecalculated.Subscribe(
      [&](float v) { raised.push_back("tires " + std::to_string(static_cast<int>(v))); });
  auto f = health->FireHealthRecalculated.Subscribe(
      [&](float v) { raised.push_back("fire " + std::to_string(static_cast<int>(v))); });
  PlayerStats::SetCarDurabilityLevel(2);
  PlayerStats::InitCarHealthRelatedStats();
  health->Initialize(CarStats(2, 3, 4, 1, 0), &follower, nullptr);
  EXPECT_EQ(raised, (std::vector<std::string>{"gas 1300", "tires 1500", "fire 720"}));
  // The statistics take the start values (fire health at 60 % of 1200).
  EXPECT_FLOAT_EQ(PlayerStats::CurrentFireHealth(), 720);
}

// Fuel at 10 %: the tank reads empty, the follower eases toward a fifth of its cruising
// speed, and the fuel then goes on falling below 0 with nothing else happening.
TEST_F(CarHealthTest, TheLastTenthOfTheTankEmptiesItAndSlowsTheCarToAFifth) {
  Build();
  PlayerStats::InitCarHealthRelatedStats();
  std::vector<float> cruising;
  auto sub = follower.DefaultSpeedChanged.Subscribe([&](float s) { cruising.push_back(s); });
  health->CalculateGas(899.9f);
  EXPECT_FALSE(health->IsSlowSpeedSet());
  EXPECT_NEAR(health->GasAmount(), 100.1f, 1e-3f);
  health->CalculateGas(0.1f);
  EXPECT_TRUE(health->IsSlowSpeedSet());
  EXPECT_EQ(health->GasAmount(), 0.0f);
  EXPECT_EQ(cruising, std::vector<float>{0.2f * 27});
  follower.Tick();
  EXPECT_FALSE(follower.IsSetSpeedGained());  // easing toward 5.4 at rate 2
  health->CalculateGas(30);
  EXPECT_EQ(health->GasAmount(), -30.0f);
  EXPECT_EQ(cruising.size(), 1u);
  health->UpdateHealthStats();
  EXPECT_EQ(PlayerStats::CurrentGasAmount(), 0.0f);
}

TEST_F(CarHealthTest, TiresWearWithoutALowerBound) {
  Build();
  health->CalculateIntegrity(1200);
  EXPECT_EQ(health->TireIntegrity(), -200.0f);
}

// Broken at or below 80 % of any maximum.
TEST_F(CarHealthTest, BrokenAtEightyPercentOfAnyValue) {
  struct Row {
    const char* what;
    float gasUsed, tireWear;
    int hits;
    bool broken;
  };
  const Row rows[] = {{"new car", 0, 0, 0, false},          {"tires at 800.1", 0, 199.9f, 0, false},
                      {"tires at 800", 0, 200, 0, true},    {"fuel at 800.1", 199.9f, 0, 0, false},
                      {"fuel at 800", 200, 0, 0, true},     {"fire health at 850", 0, 0, 3, false},
                      {"fire health at 800", 0, 0, 4, true}};
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string name = "Car" + std::to_string(i++);
    ctx.Load(CarScene(1, 3, name));
    CarHealth* h = ctx.Get<CarHealth>(name);
    h->Initialize(kFirstCar, &follower, nullptr);
    h->CalculateGas(r.gasUsed);
    h->CalculateIntegrity(r.tireWear);
    for (int i = 0; i < r.hits; ++i) h->OnCarHit();
    h->CheckIfNeedsRepairment();
    EXPECT_EQ(h->IsBroken(), r.broken);
  }
}

TEST_F(CarHealthTest, EachHitCostsFiftyDownToZero) {
  Build();
  std::vector<float> reported;
  auto sub = health->FireHealthRecalculated.Subscribe([&](float h) { reported.push_back(h); });
  health->OnCarHit();
  EXPECT_EQ(health->FireHealth(), 950.0f);
  for (int i = 1; i < 20; ++i) health->OnCarHit();
  EXPECT_EQ(health->FireHealth(), 0.0f);
  health->OnCarHit();
  EXPECT_EQ(health->FireHealth(), 0.0f);
  EXPECT_EQ(reported.size(), 21u);
}

// The fire count of a fire health ratio: 3 at or below 0.2, 2 at or below 0.5, 1 at or
// below 0.8. Initialize leaves the fires out; a hit (50 of 1000) brings the ratio to
// the row's value and lights them.
TEST_F(CarHealthTest, FiresBurnByTheFireHealthRatio) {
  struct Row {
    float ratioAfterHit;
    int fires;
  };
  const Row rows[] = {{0.95f, 0}, {0.81f, 0}, {0.8f, 1}, {0.51f, 1},
                      {0.5f, 2},  {0.21f, 2}, {0.2f, 3}, {0.0f, 3}};
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE("fire health ratio " + std::to_string(r.ratioAfterHit));
    const std::string name = "Car" + std::to_string(i++);
    ctx.Load(CarScene(r.ratioAfterHit + 0.05f, 3, name));
    CarHealth* h = ctx.Get<CarHealth>(name);
    h->Initialize(kFirstCar, &follower, nullptr);
    EXPECT_EQ(BurningFires(name), 0);
    h->OnCarHit();
    EXPECT_NEAR(h->FireHealth(), 1000 * r.ratioAfterHit, 1e-3f);
    EXPECT_EQ(BurningFires(name), r.fires);
  }
}

TEST_F(CarHealthTest, HitsLightTheFiresOneByOne) {
  Build();
  std::vector<int> fires;
  for (int hit = 1; hit <= 16; ++hit) {
    health->OnCarHit();
    fires.push_back(BurningFires());
  }
  // 800 after the 4th hit, 500 after the 10th, 200 after the 16th.
  EXPECT_EQ(fires, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3}));
}

TEST_F(CarHealthTest, NoMoreFiresThanEffects) {
  Build(0.1f, 2);
  health->OnCarHit();
  EXPECT_EQ(BurningFires(), 2);
}

// Into the pit stop the statistics get the latest values; back from it the car takes the
// repaired ones, the fires go out and the crawl is over.
TEST_F(CarHealthTest, ThePitStopTakesTheValuesAndGivesThemBackRepaired) {
  Build();
  PlayerStats::InitCarHealthRelatedStats();
  for (int i = 0; i < 12; ++i) health->OnCarHit();
  health->CalculateGas(950);
  health->CalculateIntegrity(300);
  CarPlayer::OnPistopSwitched.Invoke(true);
  EXPECT_EQ(PlayerStats::CurrentFireHealth(), 400.0f);
  EXPECT_EQ(PlayerStats::CurrentGasAmount(), 0.0f);
  EXPECT_EQ(PlayerStats::CurrentTireIntegrity(), 700.0f);
  EXPECT_EQ(BurningFires(), 2);

  PlayerStats::InitCarHealthRelatedStats();  // the pit stop repairs everything
  std::vector<std::string> raised;
  auto g = health->GasAmountRecalculated.Subscribe([&](float) { raised.push_back("gas"); });
  auto t = health->TireIntegrityRecalculated.Subscribe([&](float) { raised.push_back("tires"); });
  auto f = health->FireHealthRecalculated.Subscribe([&](float) { raised.push_back("fire"); });
  CarPlayer::OnPistopSwitched.Invoke(false);
  EXPECT_EQ(raised, (std::vector<std::string>{"gas", "tires", "fire"}));
  EXPECT_EQ(health->GasAmount(), 1000.0f);
  EXPECT_EQ(health->TireIntegrity(), 1000.0f);
  EXPECT_EQ(health->FireHealth(), 1000.0f);
  EXPECT_FALSE(health->IsSlowSpeedSet());
  EXPECT_EQ(BurningFires(), 0);
}

// The first level of the second body: the car's own maxima are 1500, the statistics cap
// what they receive at their 1304.12, and the repaired car comes back below its maxima.
TEST_F(CarHealthTest, TheSecondBodysFirstLevelIsCappedByTheStatistics) {
  PlayerStats::SetCarDurabilityLevel(1);
  PlayerStats::SetGasTankCapacityLevel(1);
  PlayerStats::SetTireDurabilityLevel(1);
  PlayerStats::SetCarSkinIndex(1);
  PlayerStats::InitCarHealthRelatedStats();
  Build(1, 3, CarStats(1, 1, 1, 1, 1));
  EXPECT_EQ(health->MaxTankCapacity(), 1500.0f);
  EXPECT_NEAR(PlayerStats::CurrentGasAmount(), 1304.12f, 0.01f);
  CarPlayer::OnPistopSwitched.Invoke(false);
  EXPECT_NEAR(health->GasAmount(), 1304.12f, 0.01f);
  health->CheckIfNeedsRepairment();
  EXPECT_FALSE(health->IsBroken());  // 87 % of its own maximum
}

TEST_F(CarHealthTest, ADisabledModelIgnoresThePitStop) {
  Build();
  PlayerStats::InitCarHealthRelatedStats();
  health->CalculateIntegrity(300);
  health->SetEnabled(false);
  CarPlayer::OnPistopSwitched.Invoke(false);
  EXPECT_EQ(health->TireIntegrity(), 700.0f);
}

}  // namespace
