/*
 * Turns the tire, body and gas levels kept by CarDamageModel into the single broken flag that
 * CarAI checks before pitting.
 */
#include "ai/CarAIHealth.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

// A computer car refuels in its own pit box, and drives on at its old speed.
CarAIHealth::CarAIHealth() : CarDamageModel(true) {}

void CarAIHealth::Describe(TypeInfo<CarAIHealth>& t) { DescribeDamageModel(t); }

void CarAIHealth::Initialize(CarStats carStats, PathFollowerController* pathFollowerController,
                             IHorizontalController* horizontalController) {
  InitializeDamage(carStats, pathFollowerController, horizontalController, 1.0f);
}

template struct RegisteredType<CarAIHealth>;

void CarAIHealth::SetHealthStats(CarStats carStats) { FillFromLevels(carStats, 1.0f); }

void CarAIHealth::UpdateHealthStats() {
  // One low level is enough, limits included: 10 left of a 50 tank is 0.2, so broken. Recomputed
  // whole, so refilled levels clear it.
  _isBroken = _tireIntegrity / _maxTireDurability <= 0.4f ||
              _fireHealth / _maxCarDurability <= 0.3f || _gasAmount / _maxTankCapacity <= 0.2f;
}

// Leaves _isBroken as it was; the next UpdateHealthStats brings it up to date.
void CarAIHealth::MaxStats() {
  _tireIntegrity = _maxTireDurability;
  _fireHealth = _maxCarDurability;
  _gasAmount = _maxTankCapacity;
  RaiseAll();
}
