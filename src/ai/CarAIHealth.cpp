#include "ai/CarAIHealth.h"

#include "core/CarFireEffects.h"
#include "core/StatMaxima.h"

void CarAIHealth::Describe(TypeInfo<CarAIHealth>& t) {
  t.Field("_carFireParticles", &CarAIHealth::_carFireParticles);
}

void CarAIHealth::OnEnable() {
  if (!_fireSub.Active())
    _fireSub = FireHealthRecalculated.Subscribe([this](float h) { HandleParticles(h); });
}

void CarAIHealth::OnDisable() { _fireSub.Reset(); }

void CarAIHealth::Initialize(CarStats carStats, PathFollowerController* pathFollowerController,
                             IHorizontalController* horizontalController) {
  _pathFollowerController = pathFollowerController;
  _horizontalController = horizontalController;
  _carDamageAmount = 50;
  SetHealthStats(carStats);
  for (auto& fire : _carFireParticles)
    if (fire) fire->Stop();
}

// The computer cars' own table: the second body's first level keeps a flat 1500.
float CarAIHealth::CalculateStatLevel(int statLevel, int carIndex) {
  return StatMaxima::Maximum(statLevel, carIndex, StatMaxima::GaugeFlatEnd);
}

void CarAIHealth::SetHealthStats(CarStats carStats) {
  _maxTankCapacity = CalculateStatLevel(carStats.TankCapacityLevel(), carStats.CarIndex());
  _maxTireDurability = CalculateStatLevel(carStats.TiresDurabilityLevel(), carStats.CarIndex());
  _maxCarDurability = CalculateStatLevel(carStats.CarDurabilityLevel(), carStats.CarIndex());
  _tireIntegrity = _maxTireDurability;
  _fireHealth = _maxCarDurability;
  _gasAmount = _maxTankCapacity;
  RaiseAll();
}

void CarAIHealth::CalculateGas(float pathDelta) {
  _gasAmount -= pathDelta;
  const float r = _gasAmount / _maxTankCapacity;
  if (r <= 0.1f && !_slowSpeedSet) {
    // The last tenth of the tank is the reserve: the car is empty and crawls to the pits.
    _gasAmount = 0;
    if (_pathFollowerController) {
      _defaultSpeed = _pathFollowerController->CurrentDefaultSpeed();
      _pathFollowerController->SetSpeedToGain(_defaultSpeed * 0.2f, 2);
      _pathFollowerController->SetDefaultSpeed(_defaultSpeed * 0.2f);
    }
    _slowSpeedSet = true;
  } else if (r > 0.1f && _slowSpeedSet) {
    // Refuelled: the speed saved when the crawl began comes back, once.
    if (_pathFollowerController) {
      _pathFollowerController->SetSpeedToGain(_defaultSpeed, 2);
      _pathFollowerController->SetDefaultSpeed(_defaultSpeed);
    }
    _slowSpeedSet = false;
  }
  GasAmountRecalculated.Invoke(_gasAmount);
}

void CarAIHealth::CalculateIntegrity(float pathDelta) {
  _tireIntegrity -= pathDelta;
  TireIntegrityRecalculated.Invoke(_tireIntegrity);
}

void CarAIHealth::UpdateHealthStats() {
  _isBroken = _tireIntegrity / _maxTireDurability <= 0.4f ||
              _fireHealth / _maxCarDurability <= 0.3f || _gasAmount / _maxTankCapacity <= 0.2f;
}

void CarAIHealth::OnCarHit() {
  const float h = _fireHealth - _carDamageAmount;
  _fireHealth = h < 0 ? 0 : h;
  FireHealthRecalculated.Invoke(_fireHealth);
}

void CarAIHealth::MaxStats() {
  _tireIntegrity = _maxTireDurability;
  _fireHealth = _maxCarDurability;
  _gasAmount = _maxTankCapacity;
  RaiseAll();
}

void CarAIHealth::RaiseAll() {
  GasAmountRecalculated.Invoke(_gasAmount);
  TireIntegrityRecalculated.Invoke(_tireIntegrity);
  FireHealthRecalculated.Invoke(_fireHealth);
}

void CarAIHealth::HandleParticles(float health) {
  CarFireEffects::Show(_carFireParticles, health, _maxCarDurability);
}
