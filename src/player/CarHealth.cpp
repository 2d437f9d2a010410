/*
 * Keeps the player's fuel, tire and fire values in step with PlayerStats. Initialize fills the car
 * and publishes the result; the pit stop event then decides the direction, outwards on arrival and
 * back in on departure.
 */
#include "player/CarHealth.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"

// The player's crawl ends at the pit stop, which refills the tank through PlayerStats.
CarHealth::CarHealth() : CarDamageModel(false) {}

void CarHealth::Describe(TypeInfo<CarHealth>& t) {
  t.Field("_startHealthPercentage", &CarHealth::_startHealthPercentage);
  DescribeDamageModel(t);
}

template struct RegisteredType<CarHealth>;

void CarHealth::OnEnable() {
  CarDamageModel::OnEnable();
  // A repeated enable must not subscribe twice, or each pit stop switch would be handled twice.
  if (!_pitstopSub.Active())
    _pitstopSub = CarPlayer::OnPistopSwitched.Subscribe([this](bool on) { OnPitstopSwitched(on); });
}

void CarHealth::OnDisable() {
  CarDamageModel::OnDisable();
  _pitstopSub.Reset();
}

void CarHealth::Initialize(CarStats carStats, PathFollowerController* pathFollowerController,
                           IHorizontalController* horizontalController) {
  InitializeDamage(carStats, pathFollowerController, horizontalController, _startHealthPercentage);
  UpdateHealthStats();
}

void CarHealth::SetHealthStats(CarStats carStats) {
  FillFromLevels(carStats, _startHealthPercentage);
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
  // One worn value is enough: 40 units of gas in a tank of 50 give 0.8, which already counts as
  // broken.
  _isBroken = _tireIntegrity / _maxTireDurability <= 0.8f ||
              _fireHealth / _maxCarDurability <= 0.8f || _gasAmount / _maxTankCapacity <= 0.8f;
}

void CarHealth::OnPitstopSwitched(bool isOnPitstop) {
  if (isOnPitstop) {
    UpdateHealthStats();  // the pit stop reads the latest values
    return;
  }
  // The repaired values must be in the fields before RaiseAll runs. The slow-speed flag is cleared
  // to match the normal speed that CarPlayer::ReturnFromPitStop sets after this event.
  GetHealthStats();
  RaiseAll();
  _slowSpeedSet = false;
}
