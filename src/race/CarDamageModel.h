#pragma once
// What every car's damage model shares: maxima from the car's levels, fuel and tires worn
// by the distance driven, fire health burnt by hits, the crawl on an almost dry tank and
// up to three fire effects. Each car's own model adds its rule for when it counts as
// worn and where its values go.
#include <vector>

#include "core/IHorizontalController.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "progress/CarStats.h"
#include "race/PathFollowerController.h"

class CarDamageModel : public Behaviour {
 public:
  /// Raised with the new tire integrity after every change.
  Event<float> TireIntegrityRecalculated;
  /// Raised with the new fuel amount after every change.
  Event<float> GasAmountRecalculated;
  /// Raised with the new fire health after every change; the fire effects follow it.
  Event<float> FireHealthRecalculated;

  /// Uses `pathDelta` units of fuel; at a tenth of the tank the car empties and crawls.
  void CalculateGas(float pathDelta);
  /// Wears the tires by `pathDelta` units, without a lower bound.
  void CalculateIntegrity(float pathDelta);
  /// One hit's worth of fire health, never below 0.
  void OnCarHit();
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

 protected:
  /// `endsCrawlWhenRefuelled`: a refill above a tenth brings the saved speed back.
  explicit CarDamageModel(bool endsCrawlWhenRefuelled);

  template <class T>
  static void DescribeDamageModel(TypeInfo<T>& t) {
    t.Field("_carFireParticles", &CarDamageModel::_carFireParticles);
  }

  /// Keeps the follower, fills the car from its levels (fire health to
  /// `startFireShare` of its maximum) and puts the fires out.
  void InitializeDamage(CarStats carStats, PathFollowerController* pathFollowerController,
                        IHorizontalController* horizontalController, float startFireShare);
  /// Maxima from the levels, the car filled to them, the three events raised.
  void FillFromLevels(CarStats carStats, float startFireShare);
  void RaiseAll();

  std::vector<Ref<ParticleSystem>> _carFireParticles;  // in order of severity
  PathFollowerController* _pathFollowerController = nullptr;
  IHorizontalController* _horizontalController = nullptr;  // kept, not used
  float _gasAmount = 0;          // path units; below 0 once driving on empty
  float _tireIntegrity = 0;      // path units; may fall below 0
  float _fireHealth = 0;         // never below 0
  float _carDamageAmount = 50;   // fire health per hit
  float _maxTireDurability = 0;  // path units
  float _maxTankCapacity = 0;    // path units
  float _maxCarDurability = 0;
  bool _slowSpeedSet = false;  // the low-fuel crawl is in force
  float _defaultSpeed = 0;     // units per second before the crawl

 private:
  bool _endsCrawlWhenRefuelled;
  Subscription _fireSub;
};
