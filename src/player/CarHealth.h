#pragma once
// The player car's damage model: fuel and tires wear by the distance driven, hits burn
// fire health, and up to three fire effects show how badly the car is burning. Its
// values go to PlayerStats each frame, where the pit stop reads and repairs them.
#include "core/IHorizontalController.h"
#include "platform/content/TypeInfoFwd.h"
#include "progress/CarStats.h"
#include "race/CarDamageModel.h"
#include "race/PathFollowerController.h"

class CarHealth : public CarDamageModel {
 public:
  CarHealth();

  /// The car needs a pit stop: some value is at or below 80 % of its maximum.
  bool IsBroken() const { return _isBroken; }

  /// Fills the car from the player's levels; the follower is slowed when the tank runs dry.
  void Initialize(CarStats carStats, PathFollowerController* pathFollowerController,
                  IHorizontalController* horizontalController);
  /// Maxima from the levels, the car filled to them.
  void SetHealthStats(CarStats carStats);
  /// Hands the values to PlayerStats (which clamps them to its own maxima).
  void UpdateHealthStats();
  /// Takes the values back from PlayerStats (after the pit stop repaired them).
  void GetHealthStats();
  void CheckIfNeedsRepairment();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<CarHealth>& t);

 private:
  void OnPitstopSwitched(bool isOnPitstop);

  float _startHealthPercentage = 1;  // fraction of the maximum fire health at the start
  bool _isBroken = false;

  Subscription _pitstopSub;
};
