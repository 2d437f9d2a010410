#pragma once
// A computer car's damage and fuel model: fuel and tires wear by the distance driven,
// hits burn fire health. A worn car reports itself broken (it pits at the next pit
// zone); an almost dry tank slows it to a crawl until it is refuelled. Up to three fire
// effects show how badly it burns.
#include <vector>

#include "core/IHorizontalController.h"
#include "platform/content/Registry.h"
#include "platform/core/Event.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "progress/CarStats.h"
#include "race/PathFollowerController.h"

class CarAIHealth : public Behaviour {
 public:
  /// Raised with the new tire integrity after every change.
  Event<float> TireIntegrityRecalculated;
  /// Raised with the new fuel amount after every change.
  Event<float> GasAmountRecalculated;
  /// Raised with the new fire health after every change; the fire effects follow it.
  Event<float> FireHealthRecalculated;

  /// The car needs the pit: tires at 40 %, fire health at 30 % or fuel at 20 % or less.
  bool IsBroken() const { return _isBroken; }

  /// Fills the car from its levels; the follower is slowed when the tank runs dry.
  void Initialize(CarStats carStats, PathFollowerController* pathFollowerController,
                  IHorizontalController* horizontalController);
  /// Maxima from the levels, the car filled to them, the three events raised.
  void SetHealthStats(CarStats carStats);
  /// Uses `pathDelta` units of fuel; at a tenth of the tank the car empties and crawls.
  void CalculateGas(float pathDelta);
  /// Wears the tires by `pathDelta` units, without a lower bound.
  void CalculateIntegrity(float pathDelta);
  /// Sets IsBroken from the three fractions.
  void UpdateHealthStats();
  /// One hit's worth of fire health, never below 0.
  void OnCarHit();
  /// Back to full condition (the end of a pit stop).
  void MaxStats();
  /// Shows 0 to 3 fire effects for a fire health.
  void HandleParticles(float health);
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

  static void Describe(TypeInfo<CarAIHealth>& t);

 private:
  void RaiseAll();

  bool _isBroken = false;
  std::vector<Ref<ParticleSystem>> _carFireParticles;  // in order of severity
  PathFollowerController* _pathFollowerController = nullptr;
  float _gasAmount = 0;          // path units; below 0 once driving on empty
  float _tireIntegrity = 0;      // path units; may fall below 0
  float _fireHealth = 0;         // never below 0
  float _carDamageAmount = 50;   // fire health per hit
  float _maxTireDurability = 0;  // path units
  float _maxTankCapacity = 0;    // path units
  float _maxCarDurability = 0;
  bool _slowSpeedSet = false;                              // the low-fuel crawl is in force
  float _defaultSpeed = 0;                                 // units per second before the crawl
  IHorizontalController* _horizontalController = nullptr;  // kept, not used

  Subscription _fireSub;
};
