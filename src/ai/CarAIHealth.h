#pragma once
// A computer car's damage and fuel model: fuel and tires wear by the distance driven,
// hits burn fire health. A worn car reports itself broken (it pits at the next pit
// zone); an almost dry tank slows it to a crawl until it is refuelled. Up to three fire
// effects show how badly it burns.
#include "core/IHorizontalController.h"
#include "platform/content/TypeInfoFwd.h"
#include "progress/CarStats.h"
#include "race/CarDamageModel.h"
#include "race/PathFollowerController.h"

class CarAIHealth : public CarDamageModel {
 public:
  CarAIHealth();

  /// The car needs the pit: tires at 40 %, fire health at 30 % or fuel at 20 % or less.
  bool IsBroken() const { return _isBroken; }

  /// Fills the car from its levels; the follower is slowed when the tank runs dry.
  void Initialize(CarStats carStats, PathFollowerController* pathFollowerController,
                  IHorizontalController* horizontalController);
  /// Maxima from the levels, the car filled to them, the three events raised.
  void SetHealthStats(CarStats carStats);
  /// Sets IsBroken from the three fractions.
  void UpdateHealthStats();
  /// Back to full condition (the end of a pit stop).
  void MaxStats();

  static void Describe(TypeInfo<CarAIHealth>& t);

 private:
  bool _isBroken = false;
};
