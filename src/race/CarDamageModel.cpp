/*
 * Wears down a car's fuel, tires and fire health and announces the new values through events.
 * FillFromLevels, which InitializeDamage calls, has to run before the wear methods, since it sets
 * the maxima they divide by or scale with. Between OnEnable and OnDisable the model listens to its
 * own fire event, so a change in fire health reaches the particles without a direct call.
 * CalculateGas also changes the follower's speed when the tank runs low.
 */
#include "race/CarDamageModel.h"

#include "core/CarFireEffects.h"
#include "core/StatMaxima.h"

CarDamageModel::CarDamageModel(bool endsCrawlWhenRefuelled)
    : _endsCrawlWhenRefuelled(endsCrawlWhenRefuelled) {}

void CarDamageModel::OnEnable() {
  if (!_fireSub.Active())
    _fireSub = FireHealthRecalculated.Subscribe([this](float h) { HandleParticles(h); });
}

void CarDamageModel::OnDisable() { _fireSub.Reset(); }

void CarDamageModel::InitializeDamage(CarStats carStats,
                                      PathFollowerController* pathFollowerController,
                                      IHorizontalController* horizontalController,
                                      float startFireShare) {
  _pathFollowerController = pathFollowerController;
  _horizontalController = horizontalController;
  _carDamageAmount = 50;
  FillFromLevels(carStats, startFireShare);
  // Has to follow the fill: its fire event may light effects when startFireShare is below 1, and
  // the car starts with none burning.
  for (auto& fire : _carFireParticles)
    if (fire) fire->Stop();
}

// Unlike PlayerStats' formula, the logarithm starts above 5: the first level of the
// second body keeps the flat 1500.
float CarDamageModel::CalculateStatLevel(int statLevel, int carIndex) {
  return StatMaxima::Maximum(statLevel, carIndex, StatMaxima::GaugeFlatEnd);
}

void CarDamageModel::FillFromLevels(CarStats carStats, float startFireShare) {
  _maxTankCapacity = CalculateStatLevel(carStats.TankCapacityLevel(), carStats.CarIndex());
  _maxTireDurability = CalculateStatLevel(carStats.TiresDurabilityLevel(), carStats.CarIndex());
  _maxCarDurability = CalculateStatLevel(carStats.CarDurabilityLevel(), carStats.CarIndex());
  _tireIntegrity = _maxTireDurability;
  _gasAmount = _maxTankCapacity;
  _fireHealth = _maxCarDurability * startFireShare;
  RaiseAll();
}

void CarDamageModel::CalculateGas(float pathDelta) {
  _gasAmount -= pathDelta;
  const float r = _gasAmount / _maxTankCapacity;
  // With a maximum of 1500 and 140 left, r is about 0.093: the tank drops to 0 and a default speed
  // of 20 becomes 4. The flag lets this happen once per crawl; a second pass would save 4 as the
  // default and slow the car to 0.8.
  if (r <= 0.1f && !_slowSpeedSet) {
    // The last tenth of the tank is the reserve: the car is empty and crawls to the pits.
    _gasAmount = 0;
    if (_pathFollowerController) {
      _defaultSpeed = _pathFollowerController->CurrentDefaultSpeed();
      _pathFollowerController->SetSpeedToGain(_defaultSpeed * 0.2f, 2);
      _pathFollowerController->SetDefaultSpeed(_defaultSpeed * 0.2f);
    }
    _slowSpeedSet = true;
  } else if (_endsCrawlWhenRefuelled && r > 0.1f && _slowSpeedSet) {
    // Refuelled: the speed saved when the crawl began comes back, once.
    if (_pathFollowerController) {
      _pathFollowerController->SetSpeedToGain(_defaultSpeed, 2);
      _pathFollowerController->SetDefaultSpeed(_defaultSpeed);
    }
    _slowSpeedSet = false;
  }
  GasAmountRecalculated.Invoke(_gasAmount);
}

void CarDamageModel::CalculateIntegrity(float pathDelta) {
  _tireIntegrity -= pathDelta;
  TireIntegrityRecalculated.Invoke(_tireIntegrity);
}

void CarDamageModel::OnCarHit() {
  // With 30 left, a hit of 50 gives -20, which is stored as 0.
  const float h = _fireHealth - _carDamageAmount;
  _fireHealth = h < 0 ? 0 : h;
  FireHealthRecalculated.Invoke(_fireHealth);
}

void CarDamageModel::LowerFireHealthTo(float share) {
  const float h = _maxCarDurability * (share < 0 ? 0 : share);
  // This can only lower the value: at a maximum of 1500, a share of 0.5 brings 900 down to 750 but
  // leaves 600 alone and raises no event.
  if (_fireHealth <= h) return;
  _fireHealth = h;
  FireHealthRecalculated.Invoke(_fireHealth);
}

void CarDamageModel::RaiseAll() {
  GasAmountRecalculated.Invoke(_gasAmount);
  TireIntegrityRecalculated.Invoke(_tireIntegrity);
  FireHealthRecalculated.Invoke(_fireHealth);
}

void CarDamageModel::HandleParticles(float health) {
  CarFireEffects::Show(_carFireParticles, health, _maxCarDurability);
}
