/*
 * Feeds a progress bar with the car's fuel amount. Awake sets the full mark from the tank level
 * and the body, and the bar then follows the car's event while enabled.
 */
#include "pitstop/GasAmountProgressBar.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "player/CarHealth.h"
#include "progress/PlayerStats.h"

void GasAmountProgressBar::Describe(TypeInfo<GasAmountProgressBar>& t) {
  DescribeProgressBar(t);
  t.Field("_carHealth", &GasAmountProgressBar::_carHealth);
}

template struct RegisteredType<GasAmountProgressBar>;

// The maximum holds for the whole race scene: upgrades count from the next one.
void GasAmountProgressBar::Awake() {
  CalculateMaxFillAmount(PlayerStats::GasTankCapacityLevel(), PlayerStats::CarSkinIndex());
}

void GasAmountProgressBar::OnEnable() {
  // Without a car there is nothing to follow, and the bar gets no amounts.
  if (!_carHealth) return;
  _healthSub =
      _carHealth->GasAmountRecalculated.Subscribe([this](float amount) { SetBarAmount(amount); });
}

void GasAmountProgressBar::OnDisable() { _healthSub.Reset(); }
