#pragma once
// The player car's damage model: fuel and tires wear by the distance driven, hits burn
// fire health, and up to three fire effects show how badly the car is burning. Its
// values go to PlayerStats each frame, where the pit stop reads and repairs them.
#include <vector>

#include "core/IHorizontalController.h"
#include "platform/content/Registry.h"
#include "platform/core/Event.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "progress/CarStats.h"
#include "race/PathFollowerController.h"

class CarHealth : public Behaviour {
 public:
  /// Raised with the new tire integrity.
  Event<float> TireIntegrityRecalculated;
  /// Raised with the new fuel amount.
  Event<float> GasAmountRecalculated;
  /// Raised with the new fire health; the fire effects follow it.
  Event<float> FireHealthRecalculated;

  /// The car needs a pit stop: some value is at or below 80 % of its maximum.
  bool IsBroken() const { return _isBroken; }

  /// Fills the car from the player's levels; the follower is slowed when the tank runs dry.
  void Initialize(CarStats carStats, PathFollowerController* pathFollowerController,
                  IHorizontalController* horizontalController);
  /// Maxima from the levels, the car filled to them.
  void SetHealthStats(CarStats carStats);
  /// Uses `pathDelta` units of fuel; at 10 % the car is emptied and slowed to a fifth.
  void CalculateGas(float pathDelta);
  /// Wears the tires by `pathDelta` units, without a lower bound.
  void CalculateIntegrity(float pathDelta);
  /// Hands the values to PlayerStats (which clamps them to its own maxima).
  void UpdateHealthStats();
  /// Takes the values back from PlayerStats (after the pit stop repaired them).
  void GetHealthStats();
  void CheckIfNeedsRepairment();
  /// One hit's worth of fire health, never below 0.
  void OnCarHit();
  /// The maximum of a condition value for a skill level on a car body.
  static float CalculateStatLevel(int statLevel, int carIndex);

  float GasAmount() const { return _gasAmount; }
  float TireIntegrity() const { return _tireIntegrity; }
  float FireHealth() const { return _fireHealth; }
  float MaxTankCapacity() const { return _maxTankCapacity; }
  float MaxTireDurability() const { return _maxTireDurability; }
  float MaxCarDurability() const { return _maxCarDurability; }
  bool IsSlowSpeedSet() const { return _slowSpeedSet; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<CarHealth>& t);

 private:
  void OnFireHealthRecalculated(float fireHealth);
  void OnPitstopSwitched(bool isOnPitstop);
  void RaiseAll();

  float _startHealthPercentage = 1;  // fraction of the maximum fire health at the start
  bool _isBroken = false;
  std::vector<Ref<ParticleSystem>> _carFireParticles;  // at most three are used
  PathFollowerController* _pathFollowerController = nullptr;
  IHorizontalController* _horizontalController = nullptr;  // kept, not used
  float _gasAmount = 0;                                    // units; below 0 once the tank ran dry
  float _tireIntegrity = 0;                                // units; may fall below 0
  float _fireHealth = 0;                                   // units, never below 0
  float _carDamageAmount = 50;                             // fire health per hit
  float _maxTireDurability = 0;                            // units
  float _maxTankCapacity = 0;                              // units
  float _maxCarDurability = 0;                             // units
  bool _slowSpeedSet = false;                              // the empty-tank crawl is in force
  float _defaultSpeed = 0;                                 // units per second before the crawl

  Subscription _fireSub;
  Subscription _pitstopSub;
};
