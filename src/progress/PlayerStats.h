#pragma once
// The process-wide model of the player's progress (levels, car body, money, tutorial
// state, next track) and of the player's car condition, with the formulas that turn
// levels into maxima and condition into broken parts. Static only; survives every scene.
#include "platform/content/Asset.h"
#include "progress/CarStats.h"

class CarSkin;

class PlayerStats {
 public:
  static constexpr float StatMultiplier = 0.1f;  ///< growth per skill level
  static constexpr int TimeForPitstop = 60;      ///< seconds, when the timer sets none
  /// Bounds of the saved counts: whatever a save holds, sums made from them never overflow.
  static constexpr int MaxFinishedRaceCount = 999999;
  static constexpr int MaxCarSkinIndex = 99;

  // Progress (the saved part).
  static int FinishedRaceCount();
  static void SetFinishedRaceCount(int count);  ///< clamped to 0..MaxFinishedRaceCount
  static CarStats PlayerCarStats();             ///< the levels and car index as they are now
  static const AssetRef<CarSkin>& PlayerCarSkin();
  static void SetPlayerCarSkin(AssetRef<CarSkin> skin);
  static int MoneyCount();
  static int CarDurabilityLevel();
  static int GasTankCapacityLevel();
  static int TireDurabilityLevel();
  static int PitstopSpeedLevel();
  static int CarSkinIndex();
  static int MaxLevel();

  // Car condition (never saved).
  static float MaxGasTankCapacity();
  static float MaxTireIntegrity();
  static float MaxFireHealth();
  static float CurrentGasAmount();
  static float CurrentTireIntegrity();
  static float CurrentFireHealth();

  // Tutorial and session flags.
  static bool HasFixedTires();
  static bool HasFoughtFire();
  static bool HasRefueledGas();
  static bool HasBeenToPitstop();
  static void SetHasBeenToPitstop(bool value);
  static bool HasFinishedTutorialRace();
  static void SetHasFinishedTutorialRace(bool value);
  static bool HasBoughtUpgrades();
  static void SetHasBoughtUpgrades(bool value);
  static bool IsFirstPlaySession();
  static int LastRaceTrackSceneIndex();
  static void SetLastRaceTrackSceneIndex(int sceneIndex);

  // Guarded setters.
  static void SetMoneyCount(int moneyCount);          ///< clamped to 0..999999
  static void SetCarDurabilityLevel(int skillLevel);  ///< clamped to 1..MaxLevel
  static void SetTireDurabilityLevel(int skillLevel);
  static void SetGasTankCapacityLevel(int skillLevel);
  static void SetPitstopSpeedLevel(int level);
  static void SetCarSkinIndex(int skinIndex);  ///< clamped to 0..MaxCarSkinIndex
  static void SetHasFixedTires(bool value);
  static void SetHasFoughtFire(bool value);
  static void SetHasRefueledGas(bool value);
  static void SetIsFirstPlaySession(bool value);
  static void SetTireIntegrity(float integrity);  ///< clamped to 0..MaxTireIntegrity
  static void SetGasAmount(float amount);         ///< clamped to 0..MaxGasTankCapacity
  static void SetFireHealth(float health);        ///< clamped to 0..MaxFireHealth
  /// Current tire integrity = (1 - 0.2 * count) * maximum, unclamped.
  static void SetTireIntegrityBasedOnCount(int brokenTiresCount);
  /// Current fire health = maximum - (count clamped to 0..3): a count, not a fraction.
  static void SetFireHealthBasedOnFirePlaces(int firePlacesCount);
  /// Fills the tank when `isFull`; otherwise nothing changes.
  static void SetGasAmountBasedOnIsFull(bool isFull);

  // Upgrades: one level up, no higher than MaxLevel.
  static void UpgradeCarDurability();
  static void UpgradeTireDurability();
  static void UpgradeGasTankCapacity();
  static void UpgradePitstopSpeed();

  /// The maximum of a condition stat for a skill level on a car body.
  static float CalculateMaxStatValue(int statLevel, int carIndex);
  /// Maxima from the levels and car index; the car filled to them.
  static void InitCarHealthRelatedStats();
  static int GetBrokenTiresCount();  ///< 0..4
  static int GetFireCount();         ///< 0..3
  static bool IsGasLow();            ///< fuel below 80 % of the tank
  static bool NeedsRepair();

  /// Back to the values of program start (a new run, or a test).
  static void Reset();
};
