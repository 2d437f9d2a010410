/*
 * Forwards tire integrity from the car's health to a progress bar. Awake sets the bar's maximum
 * from the durability level and the car skin, and each recalculation event then sets the amount
 * while the bar is enabled. Without a car health nothing is subscribed.
 */
#include "pitstop/TireIntegrityProgressBar.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "player/CarHealth.h"
#include "progress/PlayerStats.h"

void TireIntegrityProgressBar::Describe(TypeInfo<TireIntegrityProgressBar>& t) {
  DescribeProgressBar(t);
  t.Field("_carHealth", &TireIntegrityProgressBar::_carHealth);
}

template struct RegisteredType<TireIntegrityProgressBar>;

// The maximum holds for the whole race scene: upgrades count from the next one.
void TireIntegrityProgressBar::Awake() {
  CalculateMaxFillAmount(PlayerStats::TireDurabilityLevel(), PlayerStats::CarSkinIndex());
}

void TireIntegrityProgressBar::OnEnable() {
  if (!_carHealth) return;
  _healthSub = _carHealth->TireIntegrityRecalculated.Subscribe(
      [this](float amount) { SetBarAmount(amount); });
}

void TireIntegrityProgressBar::OnDisable() { _healthSub.Reset(); }
