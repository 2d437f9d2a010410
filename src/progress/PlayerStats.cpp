/*
 * Keeps all progress and car condition in one State that the static accessors read and write, most
 * setters for numbers clamping on the way in. Levels and the car index feed
 * InitCarHealthRelatedStats, which computes the three maxima and fills the car to them. The
 * condition setters work against those maxima, and the broken-part counts are derived from current
 * divided by maximum on each call, not stored. Set the levels and index first, then call
 * InitCarHealthRelatedStats, then change the condition; changing a level alone leaves the maxima
 * as they were.
 */
#include "progress/PlayerStats.h"

#include "core/StatMaxima.h"
#include "platform/math/Math.h"

namespace {
struct State {
  int finishedRaceCount = 0;
  AssetRef<CarSkin> playerCarSkin;
  int moneyCount = 0;
  int carDurabilityLevel = 0;
  int gasTankCapacityLevel = 0;
  int tireDurabilityLevel = 0;
  int pitstopSpeedLevel = 0;
  int carSkinIndex = 0;
  // The maxima are 0 until InitCarHealthRelatedStats runs; until then the clamped condition
  // setters can store nothing but 0.
  float maxGasTankCapacity = 0;
  float maxTireIntegrity = 0;
  float maxFireHealth = 0;
  float currentGasAmount = 0;
  float currentTireIntegrity = 0;
  float currentFireHealth = 0;
  bool hasFixedTires = false;
  bool hasFoughtFire = false;
  bool hasRefueledGas = false;
  bool hasBeenToPitstop = false;
  bool hasFinishedTutorialRace = false;
  bool hasBoughtUpgrades = false;
  bool isFirstPlaySession = false;
  int lastRaceTrackSceneIndex = 0;
  int maxLevel = 4;
};

State& S() {
  // Built on first use, so code running during static initialization can call it too.
  static State s;
  return s;
}

constexpr int kMaxMoney = 999999;

// With maxLevel 4, level 3 becomes 4 and level 4 stays 4.
int LevelUp(int level) { return level + 1 > S().maxLevel ? S().maxLevel : level + 1; }
}  // namespace

int PlayerStats::FinishedRaceCount() { return S().finishedRaceCount; }
void PlayerStats::SetFinishedRaceCount(int count) {
  S().finishedRaceCount = Clamp(count, 0, MaxFinishedRaceCount);
}
CarStats PlayerStats::PlayerCarStats() {
  // The arguments are all ints, so a swapped pair would still compile; the tank level comes before
  // the tire level.
  return CarStats(S().carDurabilityLevel, S().gasTankCapacityLevel, S().tireDurabilityLevel,
                  S().pitstopSpeedLevel, S().carSkinIndex);
}
// The reference is to the stored slot, so a caller holding it sees the skin change after
// SetPlayerCarSkin.
const AssetRef<CarSkin>& PlayerStats::PlayerCarSkin() { return S().playerCarSkin; }
void PlayerStats::SetPlayerCarSkin(AssetRef<CarSkin> skin) { S().playerCarSkin = std::move(skin); }
int PlayerStats::MoneyCount() { return S().moneyCount; }
int PlayerStats::CarDurabilityLevel() { return S().carDurabilityLevel; }
int PlayerStats::GasTankCapacityLevel() { return S().gasTankCapacityLevel; }
int PlayerStats::TireDurabilityLevel() { return S().tireDurabilityLevel; }
int PlayerStats::PitstopSpeedLevel() { return S().pitstopSpeedLevel; }
int PlayerStats::CarSkinIndex() { return S().carSkinIndex; }
int PlayerStats::MaxLevel() { return S().maxLevel; }

float PlayerStats::MaxGasTankCapacity() { return S().maxGasTankCapacity; }
float PlayerStats::MaxTireIntegrity() { return S().maxTireIntegrity; }
float PlayerStats::MaxFireHealth() { return S().maxFireHealth; }
float PlayerStats::CurrentGasAmount() { return S().currentGasAmount; }
float PlayerStats::CurrentTireIntegrity() { return S().currentTireIntegrity; }
float PlayerStats::CurrentFireHealth() { return S().currentFireHealth; }

bool PlayerStats::HasFixedTires() { return S().hasFixedTires; }
bool PlayerStats::HasFoughtFire() { return S().hasFoughtFire; }
bool PlayerStats::HasRefueledGas() { return S().hasRefueledGas; }
bool PlayerStats::HasBeenToPitstop() { return S().hasBeenToPitstop; }
void PlayerStats::SetHasBeenToPitstop(bool value) { S().hasBeenToPitstop = value; }
bool PlayerStats::HasFinishedTutorialRace() { return S().hasFinishedTutorialRace; }
void PlayerStats::SetHasFinishedTutorialRace(bool value) { S().hasFinishedTutorialRace = value; }
bool PlayerStats::HasBoughtUpgrades() { return S().hasBoughtUpgrades; }
void PlayerStats::SetHasBoughtUpgrades(bool value) { S().hasBoughtUpgrades = value; }
bool PlayerStats::IsFirstPlaySession() { return S().isFirstPlaySession; }
int PlayerStats::LastRaceTrackSceneIndex() { return S().lastRaceTrackSceneIndex; }
void PlayerStats::SetLastRaceTrackSceneIndex(int sceneIndex) {
  S().lastRaceTrackSceneIndex = sceneIndex;
}

void PlayerStats::SetMoneyCount(int moneyCount) {
  S().moneyCount = Clamp(moneyCount, 0, kMaxMoney);
}
void PlayerStats::SetCarDurabilityLevel(int skillLevel) {
  // The lower bound is 1 although State starts the levels at 0: setting 0 stores 1, and setting 9
  // stores 4.
  S().carDurabilityLevel = Clamp(skillLevel, 1, S().maxLevel);
}
void PlayerStats::SetTireDurabilityLevel(int skillLevel) {
  S().tireDurabilityLevel = Clamp(skillLevel, 1, S().maxLevel);
}
void PlayerStats::SetGasTankCapacityLevel(int skillLevel) {
  S().gasTankCapacityLevel = Clamp(skillLevel, 1, S().maxLevel);
}
void PlayerStats::SetPitstopSpeedLevel(int level) {
  S().pitstopSpeedLevel = Clamp(level, 1, S().maxLevel);
}
void PlayerStats::SetCarSkinIndex(int skinIndex) {
  S().carSkinIndex = Clamp(skinIndex, 0, MaxCarSkinIndex);
}
void PlayerStats::SetHasFixedTires(bool value) { S().hasFixedTires = value; }
void PlayerStats::SetHasFoughtFire(bool value) { S().hasFoughtFire = value; }
void PlayerStats::SetHasRefueledGas(bool value) { S().hasRefueledGas = value; }
void PlayerStats::SetIsFirstPlaySession(bool value) { S().isFirstPlaySession = value; }

void PlayerStats::SetTireIntegrity(float integrity) {
  // With a maximum of 10, 12 is stored as 10 and -3 as 0.
  S().currentTireIntegrity = Clamp(integrity, 0.0f, S().maxTireIntegrity);
}
void PlayerStats::SetGasAmount(float amount) {
  S().currentGasAmount = Clamp(amount, 0.0f, S().maxGasTankCapacity);
}
void PlayerStats::SetFireHealth(float health) {
  S().currentFireHealth = Clamp(health, 0.0f, S().maxFireHealth);
}
void PlayerStats::SetTireIntegrityBasedOnCount(int brokenTiresCount) {
  // Each broken tire takes a fifth of the maximum: 2 broken of a maximum of 10 leave 0.6 * 10 = 6.
  const float intact = 1.0f - 0.2f * static_cast<float>(brokenTiresCount);
  S().currentTireIntegrity = intact * S().maxTireIntegrity;
}
void PlayerStats::SetFireHealthBasedOnFirePlaces(int firePlacesCount) {
  // Each fire place takes one whole point whatever the maximum: 2 places leave 8 of 10, and 7
  // places count as 3 and leave 7.
  S().currentFireHealth = S().maxFireHealth - static_cast<float>(Clamp(firePlacesCount, 0, 3));
}
void PlayerStats::SetGasAmountBasedOnIsFull(bool isFull) {
  if (isFull) S().currentGasAmount = S().maxGasTankCapacity;
}

void PlayerStats::UpgradeCarDurability() {
  S().carDurabilityLevel = LevelUp(S().carDurabilityLevel);
}
void PlayerStats::UpgradeTireDurability() {
  S().tireDurabilityLevel = LevelUp(S().tireDurabilityLevel);
}
void PlayerStats::UpgradeGasTankCapacity() {
  S().gasTankCapacityLevel = LevelUp(S().gasTankCapacityLevel);
}
void PlayerStats::UpgradePitstopSpeed() { S().pitstopSpeedLevel = LevelUp(S().pitstopSpeedLevel); }

float PlayerStats::CalculateMaxStatValue(int statLevel, int carIndex) {
  // The formula lives in StatMaxima; only the third argument is fixed here.
  return StatMaxima::Maximum(statLevel, carIndex, StatMaxima::ModelFlatEnd);
}

void PlayerStats::InitCarHealthRelatedStats() {
  State& s = S();
  // The maxima have to be computed before the current values are copied from them. Calling this
  // again also refills a damaged car, so it is not a plain recalculation.
  s.maxFireHealth = CalculateMaxStatValue(s.carDurabilityLevel, s.carSkinIndex);
  s.maxGasTankCapacity = CalculateMaxStatValue(s.gasTankCapacityLevel, s.carSkinIndex);
  s.maxTireIntegrity = CalculateMaxStatValue(s.tireDurabilityLevel, s.carSkinIndex);
  s.currentFireHealth = s.maxFireHealth;
  s.currentGasAmount = s.maxGasTankCapacity;
  s.currentTireIntegrity = s.maxTireIntegrity;
}

int PlayerStats::GetBrokenTiresCount() {
  // Before the maxima are set there is nothing to divide by, and the car counts as whole.
  if (S().maxTireIntegrity <= 0.0f) return 0;
  const float r = S().currentTireIntegrity / S().maxTireIntegrity;
  // The bounds are exclusive and tested from the worst down, so the first match decides: 5 of 10
  // gives 0.5, which passes 0.2 and 0.4 and returns 2.
  if (r < 0.2f) return 4;
  if (r < 0.4f) return 3;
  if (r < 0.6f) return 2;
  if (r < 0.8f) return 1;
  return 0;
}

int PlayerStats::GetFireCount() {
  if (S().maxFireHealth <= 0.0f) return 0;
  const float r = S().currentFireHealth / S().maxFireHealth;
  // Unlike the tire bounds these are inclusive and unevenly spaced: 8 of 10 is already one fire, 5
  // of 10 is two and 2 of 10 is three.
  if (r <= 0.2f) return 3;
  if (r <= 0.5f) return 2;
  if (r <= 0.8f) return 1;
  return 0;
}

// No guard for an empty tank: 0 / 0 is NaN, which is not below 0.8.
bool PlayerStats::IsGasLow() { return S().currentGasAmount / S().maxGasTankCapacity < 0.8f; }

bool PlayerStats::NeedsRepair() {
  // Any one of the three conditions is enough. Before the maxima are set both counts are 0 and the
  // fuel test is false, so no repair is asked for.
  if (GetBrokenTiresCount() > 0) return true;
  if (GetFireCount() > 0) return true;
  return IsGasLow();
}

// Replaces the whole State, so the skin reference is dropped and the maxima return to 0 until the
// next InitCarHealthRelatedStats.
void PlayerStats::Reset() { S() = State{}; }
