#include "player/CarHealth.h"

#include "core/CarFireEffects.h"
#include "core/StatMaxima.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"

void CarHealth::Describe(TypeInfo<CarHealth>& t) {
  t.Field("_startHealthPercentage", &CarHealth::_startHealthPercentage);
  t.Field("_carFireParticles", &CarHealth::_carFireParticles);
}

void CarHealth::OnEnable() {
  if (!_fireSub.Active())
    _fireSub = FireHealthRecalculated.Subscribe([this](float h) { OnFireHealthRecalculated(h); });
  if (!_pitstopSub.Active())
    _pitstopSub = CarPlayer::OnPistopSwitched.Subscribe([this](bool on) { OnPitstopSwitched(on); });
}

void CarHealth::OnDisable() {
  _fireSub.Reset();
  _pitstopSub.Reset();
}

void CarHealth::Initialize(CarStats carStats, PathFollowerController* pathFollowerController,
                           IHorizontalController* horizontalController) {
  _pathFollowerController = pathFollowerController;
  _horizontalController = horizontalController;
  _carDamageAmount = 50;
  SetHealthStats(carStats);
  UpdateHealthStats();
  for (auto& fire : _carFireParticles)
    if (fire) fire->Stop();
}

float CarHealth::CalculateStatLevel(int statLevel, int carIndex) {
  // Unlike PlayerStats' formula, the logarithm starts above 5: the first level of the
  // second body keeps the flat 1500.
  return StatMaxima::Maximum(statLevel, carIndex, StatMaxima::GaugeFlatEnd);
}

void CarHealth::SetHealthStats(CarStats carStats) {
  _maxTankCapacity = CalculateStatLevel(carStats.TankCapacityLevel(), carStats.CarIndex());
  _maxTireDurability = CalculateStatLevel(carStats.TiresDurabilityLevel(), carStats.CarIndex());
  _maxCarDurability = CalculateStatLevel(carStats.CarDurabilityLevel(), carStats.CarIndex());
  _tireIntegrity = _maxTireDurability;
  _gasAmount = _maxTankCapacity;
  _fireHealth = _maxCarDurability * _startHealthPercentage;
  RaiseAll();
}

void CarHealth::CalculateGas(float pathDelta) {
  _gasAmount -= pathDelta;
  const float r = _gasAmount / _maxTankCapacity;
  if (r <= 0.1f && !_slowSpeedSet) {
    // The last tenth of the tank is the reserve: the car is empty and crawls to the pits.
    _gasAmount = 0;
    if (_pathFollowerController) {
      _defaultSpeed = _pathFollowerController->CurrentDefaultSpeed();
      _pathFollowerController->SetSpeedToGain(0.2f * _defaultSpeed, 2);
      _pathFollowerController->SetDefaultSpeed(0.2f * _defaultSpeed);
    }
    _slowSpeedSet = true;
  }
  GasAmountRecalculated.Invoke(_gasAmount);
}

void CarHealth::CalculateIntegrity(float pathDelta) {
  _tireIntegrity -= pathDelta;
  TireIntegrityRecalculated.Invoke(_tireIntegrity);
}

void CarHealth::UpdateHealthStats() {
  PlayerStats::SetFireHealth(_fireHealth);
  PlayerStats::SetGasAmount(_gasAmount);
  PlayerStats::SetTireIntegrity(_tireIntegrity);
}

void CarHealth::GetHealthStats() {
  _gasAmount = PlayerStats::CurrentGasAmount();
  _tireIntegrity = PlayerStats::CurrentTireIntegrity();
  _fireHealth = PlayerStats::CurrentFireHealth();
}

void CarHealth::CheckIfNeedsRepairment() {
  _isBroken = _tireIntegrity / _maxTireDurability <= 0.8f ||
              _fireHealth / _maxCarDurability <= 0.8f || _gasAmount / _maxTankCapacity <= 0.8f;
}

void CarHealth::OnCarHit() {
  const float h = _fireHealth - _carDamageAmount;
  _fireHealth = h < 0 ? 0 : h;
  FireHealthRecalculated.Invoke(_fireHealth);
}

void CarHealth::RaiseAll() {
  GasAmountRecalculated.Invoke(_gasAmount);
  TireIntegrityRecalculated.Invoke(_tireIntegrity);
  FireHealthRecalculated.Invoke(_fireHealth);
}

void CarHealth::OnFireHealthRecalculated(float fireHealth) {
  CarFireEffects::Show(_carFireParticles, fireHealth, _maxCarDurability);
}

void CarHealth::OnPitstopSwitched(bool isOnPitstop) {
  if (isOnPitstop) {
    UpdateHealthStats();  // the pit stop reads the latest values
    return;
  }
  GetHealthStats();
  RaiseAll();
  _slowSpeedSet = false;
}
