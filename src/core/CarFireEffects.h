#pragma once
// The fire on a damaged car: one, two or three flames as its fire health falls to 80 %,
// 50 % and 20 % of the maximum. Shared by the player's and the computer cars' damage.
#include <vector>

#include "platform/effects/ParticleSystem.h"
#include "platform/scene/Object.h"

struct CarFireEffects {
  /// How many flames burn at `health` out of `maxHealth`: 0..3.
  static int FireCount(float health, float maxHealth);
  /// Switches on and plays the first FireCount flames, in order; the rest are off.
  static void Show(const std::vector<Ref<ParticleSystem>>& fires, float health, float maxHealth);
};
