/*
 * Pins down the rules of PlayerStats, a static store of the player's money, levels, flags and car
 * condition. Levels and the car index go through CalculateMaxStatValue, InitCarHealthRelatedStats
 * turns the results into maxima and fills the car to them, and the condition queries compare the
 * current values with those maxima. A test about wear must therefore initialise the car first.
 * Shorter tests cover the CarStats value type and the constants of MoneyStats and RaceStats.
 */
#include "progress/PlayerStats.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "progress/MoneyStats.h"
#include "progress/RaceStats.h"

namespace {

// The store outlives each test, so it is reset on both sides: before, to start from known values,
// and after, to leave nothing behind for other suites in the same program.
class PlayerStatsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerStats::Reset(); }
  void TearDown() override { PlayerStats::Reset(); }

  // A car at its maxima from the given levels.
  static void InitCar(int level, int carIndex = 0) {
    PlayerStats::SetCarDurabilityLevel(level);
    PlayerStats::SetGasTankCapacityLevel(level);
    PlayerStats::SetTireDurabilityLevel(level);
    PlayerStats::SetCarSkinIndex(carIndex);
    // Comes last because the maxima are computed from the levels and the car index set above; a
    // later change to those needs another call.
    PlayerStats::InitCarHealthRelatedStats();
  }
};

TEST_F(PlayerStatsTest, ProgramStartValues) {
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), 0);
  EXPECT_EQ(PlayerStats::PlayerCarSkin(), nullptr);
  EXPECT_EQ(PlayerStats::MoneyCount(), 0);
  // Levels start at 0, which their setters cannot produce since they clamp to 1 to 4.
  EXPECT_EQ(PlayerStats::CarDurabilityLevel(), 0);
  EXPECT_EQ(PlayerStats::GasTankCapacityLevel(), 0);
  EXPECT_EQ(PlayerStats::TireDurabilityLevel(), 0);
  EXPECT_EQ(PlayerStats::PitstopSpeedLevel(), 0);
  EXPECT_EQ(PlayerStats::CarSkinIndex(), 0);
  EXPECT_EQ(PlayerStats::MaxGasTankCapacity(), 0.0f);
  EXPECT_EQ(PlayerStats::MaxTireIntegrity(), 0.0f);
  EXPECT_EQ(PlayerStats::MaxFireHealth(), 0.0f);
  EXPECT_EQ(PlayerStats::CurrentGasAmount(), 0.0f);
  EXPECT_EQ(PlayerStats::CurrentTireIntegrity(), 0.0f);
  EXPECT_EQ(PlayerStats::CurrentFireHealth(), 0.0f);
  EXPECT_FALSE(PlayerStats::HasFixedTires());
  EXPECT_FALSE(PlayerStats::HasFoughtFire());
  EXPECT_FALSE(PlayerStats::HasRefueledGas());
  EXPECT_FALSE(PlayerStats::HasBeenToPitstop());
  EXPECT_FALSE(PlayerStats::HasFinishedTutorialRace());
  EXPECT_FALSE(PlayerStats::HasBoughtUpgrades());
  EXPECT_FALSE(PlayerStats::IsFirstPlaySession());
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 0);
  EXPECT_EQ(PlayerStats::MaxLevel(), 4);
  EXPECT_EQ(PlayerStats::StatMultiplier, 0.1f);
  EXPECT_EQ(PlayerStats::TimeForPitstop, 60);
}

TEST_F(PlayerStatsTest, CompanionConstants) {
  EXPECT_EQ(MoneyStats::BaseFirstPlacePrize, 690);
  EXPECT_EQ(MoneyStats::BaseSecondPlacePrize, 420);
  EXPECT_EQ(MoneyStats::BaseThirdPlacePrize, 333);
  EXPECT_EQ(MoneyStats::BaseOtherPlacePrize, 150);
  EXPECT_TRUE(RaceStats::IsRaceFinished());
}

TEST_F(PlayerStatsTest, MoneyIsClamped) {
  PlayerStats::SetMoneyCount(-5);
  EXPECT_EQ(PlayerStats::MoneyCount(), 0);
  PlayerStats::SetMoneyCount(1500000);
  EXPECT_EQ(PlayerStats::MoneyCount(), 999999);
  PlayerStats::SetMoneyCount(999999);
  EXPECT_EQ(PlayerStats::MoneyCount(), 999999);
  PlayerStats::SetMoneyCount(1234);
  EXPECT_EQ(PlayerStats::MoneyCount(), 1234);
}

TEST_F(PlayerStatsTest, LevelsAreClampedToOneThroughFour) {
  using Setter = void (*)(int);
  using Getter = int (*)();
  // Pairing each setter with its getter runs the same cases over all four levels, and catches a
  // setter that writes to another level's field.
  const std::pair<Setter, Getter> levels[] = {
      {PlayerStats::SetCarDurabilityLevel, PlayerStats::CarDurabilityLevel},
      {PlayerStats::SetTireDurabilityLevel, PlayerStats::TireDurabilityLevel},
      {PlayerStats::SetGasTankCapacityLevel, PlayerStats::GasTankCapacityLevel},
      {PlayerStats::SetPitstopSpeedLevel, PlayerStats::PitstopSpeedLevel}};
  const std::pair<int, int> cases[] = {{0, 1}, {7, 4}, {-3, 1}, {INT_MIN, 1}, {INT_MAX, 4},
                                       {1, 1}, {2, 2}, {3, 3},  {4, 4}};
  for (auto [set, get] : levels) {
    for (auto [in, out] : cases) {
      set(in);
      EXPECT_EQ(get(), out) << in;
    }
  }
}

TEST_F(PlayerStatsTest, CarSkinIndexIsClampedToTheBodiesThereMayBe) {
  PlayerStats::SetCarSkinIndex(-1);
  EXPECT_EQ(PlayerStats::CarSkinIndex(), 0);
  // 77 is kept because the setter knows only a fixed upper limit, not how many skins a scene's
  // list holds; CarSkinManager narrows it further when it picks the skin.
  PlayerStats::SetCarSkinIndex(77);
  EXPECT_EQ(PlayerStats::CarSkinIndex(), 77);
  PlayerStats::SetCarSkinIndex(INT32_MAX);
  EXPECT_EQ(PlayerStats::CarSkinIndex(), PlayerStats::MaxCarSkinIndex);
}

TEST_F(PlayerStatsTest, UpgradesStopAtTheMaximumLevel) {
  PlayerStats::UpgradeCarDurability();  // nothing loaded: 0 -> 1
  EXPECT_EQ(PlayerStats::CarDurabilityLevel(), 1);
  PlayerStats::SetTireDurabilityLevel(4);
  PlayerStats::UpgradeTireDurability();
  EXPECT_EQ(PlayerStats::TireDurabilityLevel(), 4);
  PlayerStats::SetGasTankCapacityLevel(3);
  PlayerStats::UpgradeGasTankCapacity();
  EXPECT_EQ(PlayerStats::GasTankCapacityLevel(), 4);
  PlayerStats::SetPitstopSpeedLevel(2);
  PlayerStats::UpgradePitstopSpeed();
  EXPECT_EQ(PlayerStats::PitstopSpeedLevel(), 3);
}

TEST_F(PlayerStatsTest, PlayerCarStatsReflectsTheLevelsNow) {
  PlayerStats::SetCarDurabilityLevel(2);
  PlayerStats::SetGasTankCapacityLevel(3);
  PlayerStats::SetTireDurabilityLevel(4);
  PlayerStats::SetPitstopSpeedLevel(1);
  PlayerStats::SetCarSkinIndex(5);
  // The arguments run durability, tank, tires, pitstop speed, car index. All five values differ,
  // so two swapped fields would fail.
  EXPECT_EQ(PlayerStats::PlayerCarStats(), CarStats(2, 3, 4, 1, 5));
  const CarStats s = PlayerStats::PlayerCarStats();
  EXPECT_EQ(s.CarDurabilityLevel(), 2);
  EXPECT_EQ(s.TankCapacityLevel(), 3);
  EXPECT_EQ(s.TiresDurabilityLevel(), 4);
  EXPECT_EQ(s.PitStopSpeedLevel(), 1);
  EXPECT_EQ(s.CarIndex(), 5);
  PlayerStats::UpgradePitstopSpeed();
  EXPECT_EQ(PlayerStats::PlayerCarStats().PitStopSpeedLevel(), 2);
  EXPECT_EQ(s.PitStopSpeedLevel(), 1);  // a copy
}

// CarStats does not clamp: a level of 10 is kept as given, whereas the setters of PlayerStats stop
// at 4.
TEST(CarStats, SettersChangeOnlyTheirField) {
  CarStats s(1, 2, 3, 4, 5);
  s.SetCarDurabilityLevel(10);
  s.SetTankCapacityLevel(20);
  s.SetTiresDurabilityLevel(30);
  s.SetPitStopSpeedLevel(40);
  s.SetCarIndex(50);
  EXPECT_EQ(s, CarStats(10, 20, 30, 40, 50));
}

// The maxima table, rounded to two decimals.
TEST_F(PlayerStatsTest, MaxStatValueTable) {
  // Rows are cars 0 to 3, columns levels 1 to 4. The first row holds fixed values, the others
  // follow a logarithm. Car 1 at level 1 gives log10(4) = 0.60206, then 10 + 200 * 0.60206 =
  // 130.412, times 10 = 1304.12. Neighbouring rows share a value: car 1 at level 4 and car 2 at
  // level 1 both take log10(7).
  const float table[4][4] = {{1000, 1200, 1300, 1500},
                             {1304.12f, 1497.94f, 1656.30f, 1790.20f},
                             {1790.20f, 1906.18f, 2008.49f, 2100.00f},
                             {2100.00f, 2182.79f, 2258.36f, 2327.89f}};
  for (int car = 0; car < 4; ++car) {
    for (int level = 1; level <= 4; ++level) {
      const float v = PlayerStats::CalculateMaxStatValue(level, car);
      EXPECT_NEAR(v, table[car][level - 1], 0.005f) << "car " << car << " level " << level;
    }
  }
}

// The branch depends on n = level + 4 * car: up to 1 gives 1000, then 2, 3 and 4 give 1200, 1300
// and 1500, and anything higher uses the logarithm. The step from 4 to 5 goes slightly down, from
// 1500 to 1497.94.
TEST_F(PlayerStatsTest, MaxStatValueBranches) {
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(0, 0), 1000.0f);
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(1, 0), 1000.0f);
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(-50, 0), 1000.0f);
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(2, 0), 1200.0f);
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(3, 0), 1300.0f);
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(4, 0), 1500.0f);
  EXPECT_NEAR(PlayerStats::CalculateMaxStatValue(5, 0), 1497.94f, 0.005f);  // n = 5: logarithm
  EXPECT_NEAR(PlayerStats::CalculateMaxStatValue(1, 1), 1304.12f, 0.005f);
  // Here n = 4 + 4 * -1 = 0, so a negative car index falls into the lowest branch.
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(4, -1), 1000.0f);  // n = 0
}

TEST_F(PlayerStatsTest, MaxStatValueIsComputedInFloatSteps) {
  // (10 + 200 * log10(level + 3 * car)) * 10, each step rounded to a 32-bit float.
  for (int car = 0; car < 6; ++car) {
    for (int level = 1; level <= 4; ++level) {
      // These combinations take the fixed values, which leaves out car 0 entirely.
      if (level + 4 * car <= 4) continue;
      // The logarithm is taken in double and narrowed once; taking it in float could differ in the
      // last bit and fail the exact comparison below.
      const float log = static_cast<float>(std::log10(static_cast<double>(level + 3 * car)));
      // Volatile makes each step be stored as a 32-bit float, so the compiler cannot carry extra
      // precision over or fuse the multiplication with the addition.
      volatile float scaled = 200.0f * log;
      volatile float sum = 10.0f + scaled;
      volatile float expected = sum * 10.0f;
      EXPECT_EQ(PlayerStats::CalculateMaxStatValue(level, car), expected);
    }
  }
  // log10(10) is exactly 1: car 2 at level 4 and car 3 at level 1 are exactly 2100.
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(4, 2), 2100.0f);
  // Both reach 10 inside the logarithm, 4 + 3 * 2 and 1 + 3 * 3, so the result is (10 + 200) * 10.
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(1, 3), 2100.0f);
}

TEST_F(PlayerStatsTest, MaxStatValueSurvivesAnyCarIndex) {
  // The car index comes unchecked from the file; no value may crash the formula.
  for (int car : {INT_MIN, INT_MIN + 1, -1000000, 1000000, INT_MAX / 4, INT_MAX}) {
    // The results are discarded: getting through the loop is the check. The values sit around the
    // limits of int; for car INT_MAX / 4 at level 4, 4 * 536870911 + 4 is already one more than
    // INT_MAX.
    for (int level = 1; level <= 4; ++level) {
      (void)PlayerStats::CalculateMaxStatValue(level, car);
    }
  }
  EXPECT_EQ(PlayerStats::CalculateMaxStatValue(1, -1), 1000.0f);
}

// Three different levels show which one feeds which maximum: car durability sets fire health, tank
// capacity sets gas, and tire durability sets tire integrity.
TEST_F(PlayerStatsTest, InitCarHealthRelatedStatsFillsTheCar) {
  PlayerStats::SetCarDurabilityLevel(1);
  PlayerStats::SetGasTankCapacityLevel(2);
  PlayerStats::SetTireDurabilityLevel(4);
  PlayerStats::SetCarSkinIndex(0);
  PlayerStats::InitCarHealthRelatedStats();
  EXPECT_EQ(PlayerStats::MaxFireHealth(), 1000.0f);
  EXPECT_EQ(PlayerStats::MaxGasTankCapacity(), 1200.0f);
  EXPECT_EQ(PlayerStats::MaxTireIntegrity(), 1500.0f);
  EXPECT_EQ(PlayerStats::CurrentFireHealth(), 1000.0f);
  EXPECT_EQ(PlayerStats::CurrentGasAmount(), 1200.0f);
  EXPECT_EQ(PlayerStats::CurrentTireIntegrity(), 1500.0f);
  EXPECT_FALSE(PlayerStats::NeedsRepair());
}

// At level 1 with car 0 each maximum is 1000, so 5000 and 1000.5 come back as 1000 and negative
// values as 0.
TEST_F(PlayerStatsTest, ConditionSettersClampToTheirMaximum) {
  InitCar(1);
  PlayerStats::SetTireIntegrity(-1);
  EXPECT_EQ(PlayerStats::CurrentTireIntegrity(), 0.0f);
  PlayerStats::SetTireIntegrity(5000);
  EXPECT_EQ(PlayerStats::CurrentTireIntegrity(), 1000.0f);
  PlayerStats::SetGasAmount(-1);
  EXPECT_EQ(PlayerStats::CurrentGasAmount(), 0.0f);
  PlayerStats::SetGasAmount(321.5f);
  EXPECT_EQ(PlayerStats::CurrentGasAmount(), 321.5f);
  PlayerStats::SetFireHealth(1000.5f);
  EXPECT_EQ(PlayerStats::CurrentFireHealth(), 1000.0f);
  PlayerStats::SetFireHealth(-0.5f);
  EXPECT_EQ(PlayerStats::CurrentFireHealth(), 0.0f);
}

// Each full fifth of the maximum lost breaks one more tire, but a value exactly on a threshold
// still counts as the better side: 600 of 1000 is one broken tire, 599 is two. The count ends at
// 4, even at zero integrity.
TEST_F(PlayerStatsTest, BrokenTiresCountUsesStrictThresholds) {
  InitCar(1);  // maximum 1000
  const std::pair<float, int> cases[] = {{1000, 0}, {800, 0}, {790, 1}, {600, 1}, {599, 2},
                                         {400, 2},  {399, 3}, {200, 3}, {199, 4}, {0, 4}};
  for (auto [integrity, count] : cases) {
    PlayerStats::SetTireIntegrity(integrity);
    EXPECT_EQ(PlayerStats::GetBrokenTiresCount(), count) << integrity;
  }
}

// Unlike the tires, a value exactly on a threshold counts as the worse side. The steps lie at 80,
// 50 and 20 percent, so 501 of 1000 is one fire and 500 is two.
TEST_F(PlayerStatsTest, FireCountIncludesItsThresholds) {
  InitCar(1);
  const std::pair<float, int> cases[] = {{1000, 0}, {810, 0}, {800, 1}, {501, 1},
                                         {500, 2},  {201, 2}, {200, 3}, {0, 3}};
  for (auto [health, count] : cases) {
    PlayerStats::SetFireHealth(health);
    EXPECT_EQ(PlayerStats::GetFireCount(), count) << health;
  }
}

TEST_F(PlayerStatsTest, GasIsLowBelowEightyPercent) {
  InitCar(1);
  PlayerStats::SetGasAmount(799);  // 79.9 %
  EXPECT_TRUE(PlayerStats::IsGasLow());
  PlayerStats::SetGasAmount(800);
  EXPECT_FALSE(PlayerStats::IsGasLow());
}

// All maxima are still 0 here, so a share of the maximum would be 0 divided by 0. The queries must
// report a sound car in that state.
TEST_F(PlayerStatsTest, NothingBreaksBeforeARaceSetTheMaxima) {
  EXPECT_EQ(PlayerStats::GetBrokenTiresCount(), 0);
  EXPECT_EQ(PlayerStats::GetFireCount(), 0);
  EXPECT_FALSE(PlayerStats::IsGasLow());
  EXPECT_FALSE(PlayerStats::NeedsRepair());
}

TEST_F(PlayerStatsTest, NeedsRepairWhenAnyPartIsWorn) {
  InitCar(2);
  EXPECT_FALSE(PlayerStats::NeedsRepair());
  // At level 2 the maximum is 1200, so this is 948, just under the 80 percent mark of 960.
  PlayerStats::SetTireIntegrity(0.79f * PlayerStats::MaxTireIntegrity());
  EXPECT_TRUE(PlayerStats::NeedsRepair());
  // Refills all three values, so that each check below has a single worn part to react to.
  InitCar(2);
  // Exactly 80 percent is enough for fire, whose threshold is inclusive; tires and gas have to
  // fall below it.
  PlayerStats::SetFireHealth(0.8f * PlayerStats::MaxFireHealth());
  EXPECT_TRUE(PlayerStats::NeedsRepair());
  InitCar(2);
  PlayerStats::SetGasAmount(0.5f * PlayerStats::MaxGasTankCapacity());
  EXPECT_TRUE(PlayerStats::NeedsRepair());
}

// The setters that take a count or a flag work from the maximum, not from the current value, and
// the tire one bypasses the clamp of SetTireIntegrity.
TEST_F(PlayerStatsTest, RepairSetters) {
  InitCar(1);
  PlayerStats::SetTireIntegrity(10);
  PlayerStats::SetTireIntegrityBasedOnCount(0);
  EXPECT_EQ(PlayerStats::CurrentTireIntegrity(), 1000.0f);
  PlayerStats::SetTireIntegrityBasedOnCount(2);
  // Repeats the calculation in float, because 0.2f is not exact and a plain 600 might miss by a
  // rounding error; the next check ties it to the readable number.
  EXPECT_EQ(PlayerStats::CurrentTireIntegrity(), (1.0f - 0.2f * 2.0f) * 1000.0f);
  EXPECT_NEAR(PlayerStats::CurrentTireIntegrity(), 600.0f, 0.001f);
  // Seven tires give (1 - 0.2 * 7) * 1000, about -400, so a caller has to pass a count from 0 to 4
  // to stay in range.
  PlayerStats::SetTireIntegrityBasedOnCount(7);  // unclamped: below zero
  EXPECT_LT(PlayerStats::CurrentTireIntegrity(), 0.0f);
  PlayerStats::SetTireIntegrityBasedOnCount(-1);  // unclamped: above the maximum
  EXPECT_NEAR(PlayerStats::CurrentTireIntegrity(), 1200.0f, 0.001f);

  // The number of places is limited to 0 to 3 and each costs a single point: 5 counts as 3 and
  // leaves 997. Such small losses stay far above the 80 percent mark, so GetFireCount reads 0
  // afterwards.
  PlayerStats::SetFireHealthBasedOnFirePlaces(5);
  EXPECT_EQ(PlayerStats::CurrentFireHealth(), 997.0f);
  PlayerStats::SetFireHealthBasedOnFirePlaces(-1);
  EXPECT_EQ(PlayerStats::CurrentFireHealth(), 1000.0f);
  PlayerStats::SetFireHealthBasedOnFirePlaces(2);
  EXPECT_EQ(PlayerStats::CurrentFireHealth(), 998.0f);

  PlayerStats::SetGasAmount(100);
  // False means leave the tank as it is, not empty it; only true changes the amount, to the
  // maximum.
  PlayerStats::SetGasAmountBasedOnIsFull(false);
  EXPECT_EQ(PlayerStats::CurrentGasAmount(), 100.0f);
  PlayerStats::SetGasAmountBasedOnIsFull(true);
  EXPECT_EQ(PlayerStats::CurrentGasAmount(), 1000.0f);
}

TEST_F(PlayerStatsTest, FlagsAndDirectMembers) {
  PlayerStats::SetHasFixedTires(true);
  PlayerStats::SetHasFoughtFire(true);
  PlayerStats::SetHasRefueledGas(true);
  PlayerStats::SetIsFirstPlaySession(true);
  PlayerStats::SetHasBeenToPitstop(true);
  PlayerStats::SetHasFinishedTutorialRace(true);
  PlayerStats::SetHasBoughtUpgrades(true);
  PlayerStats::SetFinishedRaceCount(12);
  PlayerStats::SetLastRaceTrackSceneIndex(4);
  EXPECT_TRUE(PlayerStats::HasFixedTires());
  EXPECT_TRUE(PlayerStats::HasFoughtFire());
  EXPECT_TRUE(PlayerStats::HasRefueledGas());
  EXPECT_TRUE(PlayerStats::IsFirstPlaySession());
  EXPECT_TRUE(PlayerStats::HasBeenToPitstop());
  EXPECT_TRUE(PlayerStats::HasFinishedTutorialRace());
  EXPECT_TRUE(PlayerStats::HasBoughtUpgrades());
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), 12);
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 4);
  // Every value above was moved off its starting value, so the reset has something to undo; one
  // flag and one counter are checked as samples.
  PlayerStats::Reset();
  EXPECT_FALSE(PlayerStats::HasBeenToPitstop());
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), 0);
}

}  // namespace
