// A computer car's damage model on its own: maxima from the levels, the broken
// thresholds, the low-fuel crawl and its latch, hits and the fire effects.
#include "ai/CarAIHealth.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/AiCarScene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/spline/SplinePath.h"
#include "support/CaseNames.h"

namespace {

// Default speed handed to the path follower. The crawl test measures against it: a dry car goes at
// 0.2 × 25 = 5, and a refuelled one returns to 25.
constexpr float kSpeed = 25.0f;

// Builds one scene per test with two damage models: Car, which has three fire effects as children,
// and Bare, which lists none. Tests drive the model directly, with no frames run, so nothing wears
// down or updates unless the test calls for it.
class CarAIHealthTest : public ::testing::Test {
 protected:
  CarAIHealthTest() : ctx(AiCarTestContent()) {
    ctx.Load(R"({"objects": [
      {"name": "Path", "components": [{"type": "SplinePath", "_points":
        [[0,0,0],[0,0,500],[0,0,1000],[300,0,1000]]}]},
      {"name": "Car", "components": [
        {"type": "CarAIHealth", "_carFireParticles": ["Car/Fire1", "Car/Fire2", "Car/Fire3"]}],
       "children": [
        {"name": "Fire1", "components": [{"type": "ParticleSystem"}]},
        {"name": "Fire2", "components": [{"type": "ParticleSystem"}]},
        {"name": "Fire3", "components": [{"type": "ParticleSystem"}]}]},
      {"name": "Bare", "components": [{"type": "CarAIHealth"}]}
    ]})");
    health = ctx.Get<CarAIHealth>("Car");
    // The model only gets a raw pointer to this follower, so the fixture has to own it for the
    // whole test.
    follower = std::make_unique<PathFollowerController>(ctx.Get<SplinePath>("Path"),
                                                        ctx.Find("Car")->transform(), kSpeed, 0);
  }
  // Every level 1 on the first body: 1000 of everything.
  void Init(CarStats stats = CarStats(1, 1, 1, 1, 0), CarAIHealth* h = nullptr) {
    (h ? h : health)->Initialize(stats, follower.get(), nullptr);
  }
  // Counts an effect only when its object is active and its particles are playing; either
  // condition alone does not make a fire.
  int Burning() const {
    int n = 0;
    for (const char* name : {"Car/Fire1", "Car/Fire2", "Car/Fire3"})
      if (ctx.Find(name)->ActiveSelf() && ctx.Get<ParticleSystem>(name)->IsPlaying()) ++n;
    return n;
  }
  void Hits(int n) {
    for (int i = 0; i < n; ++i) health->OnCarHit();
  }

  SceneTestContext ctx;
  // Points into the scene held by ctx and is not owned here.
  CarAIHealth* health = nullptr;
  // Declared after ctx so that it is destroyed first, while the transform and path it was built
  // from still exist.
  std::unique_ptr<PathFollowerController> follower;
};

// ---------------------------------------------------------------- maxima

struct MaxCase {
  int level, carIndex;
  float max;
};
// GoogleTest picks this up to describe the parameter when a case fails.
void PrintTo(const MaxCase& c, std::ostream* os) {
  *os << "level " << c.level << ", car " << c.carIndex << ", maximum " << c.max;
}

class AiMaxTest : public CarAIHealthTest, public ::testing::WithParamInterface<MaxCase> {};

// Each quantity takes its own level: a case's level goes to one stat at a time, the
// other two stay at level 1 of the same body.
TEST_P(AiMaxTest, EachMaximumComesFromItsOwnLevelAndTheBody) {
  const MaxCase& c = GetParam();
  // The level 1 maximum of the same body, which the two untouched stats must keep.
  const float base = CarAIHealth::CalculateStatLevel(1, c.carIndex);
  Init(CarStats(c.level, 1, 1, 1, c.carIndex));
  EXPECT_NEAR(health->MaxCarDurability(), c.max, 0.05f);
  // Each round also checks a neighbouring stat against base, so a level applied to the wrong
  // quantity shows up. Cases whose maximum equals base, such as level 0 or 1 on body 0, cannot
  // reveal that; the higher levels do.
  EXPECT_EQ(health->MaxTankCapacity(), base);
  Init(CarStats(1, c.level, 1, 1, c.carIndex));
  // The expected maxima are written to one decimal at most, hence the tolerance of 0.05.
  EXPECT_NEAR(health->MaxTankCapacity(), c.max, 0.05f);
  EXPECT_EQ(health->MaxTireDurability(), base);
  Init(CarStats(1, 1, c.level, 1, c.carIndex));
  EXPECT_NEAR(health->MaxTireDurability(), c.max, 0.05f);
  EXPECT_EQ(health->MaxCarDurability(), base);
  // Filled to the maxima.
  EXPECT_EQ(health->TireIntegrity(), health->MaxTireDurability());
  EXPECT_EQ(health->GasAmount(), health->MaxTankCapacity());
  EXPECT_EQ(health->FireHealth(), health->MaxCarDurability());
}

INSTANTIATE_TEST_SUITE_P(Levels, AiMaxTest,
                         ::testing::Values(MaxCase{0, 0, 1000}, MaxCase{1, 0, 1000},
                                           MaxCase{2, 0, 1200}, MaxCase{3, 0, 1300},
                                           MaxCase{4, 0, 1500}, MaxCase{1, 1, 1500},
                                           MaxCase{2, 1, 1497.9f}, MaxCase{3, 1, 1656.3f},
                                           MaxCase{4, 1, 1790.2f}, MaxCase{4, 3, 2327.9f}),
                         [](const auto& i) {
                           // Level and body together are unique in the list, which keeps the
                           // generated test names distinct.
                           return "Level" + NamePart(i.param.level) + "Car" +
                                  NamePart(i.param.carIndex);
                         });

TEST_F(CarAIHealthTest, FillingRaisesGasThenTiresThenFire) {
  std::vector<std::string> order;
  Subscription a = health->GasAmountRecalculated.Subscribe(
      [&](float v) { order.push_back("gas " + std::to_string(static_cast<int>(v))); });
  Subscription b = health->TireIntegrityRecalculated.Subscribe(
      [&](float v) { order.push_back("tires " + std::to_string(static_cast<int>(v))); });
  Subscription c = health->FireHealthRecalculated.Subscribe(
      [&](float v) { order.push_back("fire " + std::to_string(static_cast<int>(v))); });
  // The arguments are durability, tank, tires, pit stop and body, so fire gets level 3 (1300), gas
  // level 2 (1200) and tires level 4 (1500). Three different maxima show which event carried which
  // value.
  Init(CarStats(3, 2, 4, 1, 0));
  EXPECT_EQ(order, (std::vector<std::string>{"gas 1200", "tires 1500", "fire 1300"}));
  order.clear();
  health->CalculateIntegrity(100);
  Hits(1);
  health->MaxStats();
  // Wear and hits raise their own event at once: 1500 − 100 = 1400 for the tires, 1300 − 50 = 1250
  // for fire. Refilling then raises all three in the filling order, gas included, although the
  // tank was still full.
  EXPECT_EQ(order, (std::vector<std::string>{"tires 1400", "fire 1250", "gas 1200", "tires 1500",
                                             "fire 1300"}));
}

// ---------------------------------------------------------------- broken

struct BrokenCase {
  const char* name;
  // Amounts taken off a full 1000, not what is left.
  float tireWear, fuelUsed;
  int hits;
  bool broken;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class AiBrokenTest : public CarAIHealthTest, public ::testing::WithParamInterface<BrokenCase> {};

// The limits are inclusive: 600 of tire wear leaves 400 of 1000 and breaks the car, 599 leaves 401
// and does not. Fourteen hits at 50 each leave 300, thirteen leave 350. Any one quantity at its
// limit is enough, while three just above theirs do not add up to a broken car.
TEST_P(AiBrokenTest, BrokenAtFortyPercentTiresThirtyFireOrTwentyFuel) {
  const BrokenCase& c = GetParam();
  Init();
  health->CalculateIntegrity(c.tireWear);
  // The largest use here leaves 200, still above the tenth at which the tank is emptied, so the
  // crawl plays no part in these cases.
  health->CalculateGas(c.fuelUsed);
  Hits(c.hits);
  // The verdict is read after this update, once all three amounts have changed.
  health->UpdateHealthStats();
  EXPECT_EQ(health->IsBroken(), c.broken);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, AiBrokenTest,
                         ::testing::Values(BrokenCase{"new", 0, 0, 0, false},
                                           BrokenCase{"tires_just_above", 599, 0, 0, false},
                                           BrokenCase{"tires_at_forty_percent", 600, 0, 0, true},
                                           BrokenCase{"fuel_just_above", 0, 799, 0, false},
                                           BrokenCase{"fuel_at_twenty_percent", 0, 800, 0, true},
                                           BrokenCase{"thirteen_hits", 0, 0, 13, false},
                                           BrokenCase{"fourteen_hits", 0, 0, 14, true},
                                           BrokenCase{"all_just_above", 599, 799, 13, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CarAIHealthTest, ThePitStopMendsABrokenCar) {
  Init();
  health->CalculateIntegrity(700);
  health->UpdateHealthStats();
  ASSERT_TRUE(health->IsBroken());
  health->MaxStats();
  // Refilling is followed by another update before the flag is read again, as after the wear
  // above.
  health->UpdateHealthStats();
  EXPECT_FALSE(health->IsBroken());
}

// ---------------------------------------------------------------- the low-fuel crawl

TEST_F(CarAIHealthTest, AtATenthOfTheTankTheCarEmptiesAndCrawlsOnce) {
  Init();
  // Leaves 101 of 1000, one unit above the tenth that triggers the crawl.
  health->CalculateGas(899);
  EXPECT_FALSE(health->IsSlowSpeedSet());
  EXPECT_EQ(follower->CurrentDefaultSpeed(), kSpeed);
  health->CalculateGas(1);  // 900 driven: a tenth left
  EXPECT_TRUE(health->IsSlowSpeedSet());
  // The remaining 100 units are dropped, not driven on.
  EXPECT_EQ(health->GasAmount(), 0.0f);
  EXPECT_FLOAT_EQ(follower->CurrentDefaultSpeed(), 0.2f * kSpeed);
  // The latch holds: driving on empty neither slows it further nor refills it.
  health->CalculateGas(10);
  // Fuel is not clamped at zero. A second trigger would have reset it to 0 and cut the speed to
  // 0.2 × 5 = 1.
  EXPECT_EQ(health->GasAmount(), -10.0f);
  EXPECT_FLOAT_EQ(follower->CurrentDefaultSpeed(), 0.2f * kSpeed);
  // Refuelled: the saved speed comes back at the next fuel update, once.
  health->MaxStats();
  // Filling the tank does not release the latch; the fuel calculation does.
  EXPECT_TRUE(health->IsSlowSpeedSet());
  // Uses no fuel, but still runs the check that releases the latch and restores the speed.
  health->CalculateGas(0);
  EXPECT_FALSE(health->IsSlowSpeedSet());
  EXPECT_FLOAT_EQ(follower->CurrentDefaultSpeed(), kSpeed);
  follower->SetDefaultSpeed(30);  // a later change is not overwritten
  health->CalculateGas(1);
  // The saved speed is put back only while the latch is set, so 30 survives this update.
  EXPECT_EQ(follower->CurrentDefaultSpeed(), 30.0f);
  // A second dry tank slows the car again, from its speed of then.
  health->CalculateGas(899);
  // 1000 − 0 − 1 − 899 leaves 100, the tenth again.
  EXPECT_TRUE(health->IsSlowSpeedSet());
  // 0.2 × 30 = 6: the speed to slow from is taken anew at each trigger, not kept from the first.
  EXPECT_FLOAT_EQ(follower->CurrentDefaultSpeed(), 6.0f);
}

// ---------------------------------------------------------------- hits and fire

struct FireCase {
  int hits;
  float fireHealth;
  int burning;
};
void PrintTo(const FireCase& c, std::ostream* os) {
  *os << c.hits << " hits, fire health " << c.fireHealth << ", " << c.burning << " burning";
}

class AiFireTest : public CarAIHealthTest, public ::testing::WithParamInterface<FireCase> {};

// With 1000 to start from, the first fire lights at 800, the second at 500 and the third at 200,
// each limit included. The cases sit on both sides of every step: 3 hits leave 850 and no fire, 4
// leave 800 and one.
TEST_P(AiFireTest, EachHitBurnsFiftyAndTheFiresFollow) {
  const FireCase& c = GetParam();
  Init();
  Hits(c.hits);
  EXPECT_EQ(health->FireHealth(), c.fireHealth);
  EXPECT_EQ(Burning(), c.burning);
  // The pit stop puts every fire out.
  health->MaxStats();
  EXPECT_EQ(Burning(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, AiFireTest,
                         ::testing::Values(FireCase{0, 1000, 0}, FireCase{3, 850, 0},
                                           FireCase{4, 800, 1}, FireCase{9, 550, 1},
                                           FireCase{10, 500, 2}, FireCase{15, 250, 2},
                                           FireCase{16, 200, 3}, FireCase{25, 0, 3}),
                         [](const auto& i) { return "Hits" + NamePart(i.param.hits); });

// Thirty hits would take 1500 from 1000, so this also shows that fire health stops at zero, unlike
// fuel. The empty effect list must not get in the way of the damage.
TEST_F(CarAIHealthTest, ACarWithoutFireEffectsStillBurnsDown) {
  auto* bare = ctx.Get<CarAIHealth>("Bare");
  Init(CarStats(1, 1, 1, 1, 0), bare);
  for (int i = 0; i < 30; ++i) bare->OnCarHit();
  EXPECT_EQ(bare->FireHealth(), 0.0f);
}

TEST_F(CarAIHealthTest, InitialisingPutsOutFiresThatWereBurning) {
  Init();
  Hits(16);
  // Sixteen hits leave 200, which lights all three. Without this check the final zero could pass
  // with no fire ever lit.
  ASSERT_EQ(Burning(), 3);
  Init();
  EXPECT_EQ(Burning(), 0);
}

}  // namespace
