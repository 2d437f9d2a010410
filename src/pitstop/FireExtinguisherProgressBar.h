#pragma once
// The race interface's gauge of the player car's fire health (how far the car is from burning):
// full at the most the car can hold at its current level and body, following the car's damage
// model.
#include "core/ProgressBar.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Object.h"

class CarHealth;

class FireExtinguisherProgressBar : public ProgressBar {
 public:
  void SetBarAmount(float amount) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<FireExtinguisherProgressBar>& t);

 private:
  Ref<CarHealth> _carHealth;
  Subscription _healthSub;
};
