/*
 * Feeds a progress bar with the car's fire health. Awake sets the full mark from the durability
 * level and the body, and while the bar is enabled each recalculated amount is passed on to it.
 */
#include "pitstop/FireExtinguisherProgressBar.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "player/CarHealth.h"
#include "progress/PlayerStats.h"

void FireExtinguisherProgressBar::Describe(TypeInfo<FireExtinguisherProgressBar>& t) {
  DescribeProgressBar(t);
  t.Field("_carHealth", &FireExtinguisherProgressBar::_carHealth);
}

template struct RegisteredType<FireExtinguisherProgressBar>;

// The maximum holds for the whole race scene: upgrades count from the next one.
void FireExtinguisherProgressBar::Awake() {
  CalculateMaxFillAmount(PlayerStats::CarDurabilityLevel(), PlayerStats::CarSkinIndex());
}

void FireExtinguisherProgressBar::OnEnable() {
  if (!_carHealth) return;
  _healthSub =
      _carHealth->FireHealthRecalculated.Subscribe([this](float amount) { SetBarAmount(amount); });
}

// The handler captures a bare `this`, so the subscription must end before the bar goes away.
void FireExtinguisherProgressBar::OnDisable() { _healthSub.Reset(); }

void FireExtinguisherProgressBar::SetBarAmount(float amount) { ProgressBar::SetBarAmount(amount); }
