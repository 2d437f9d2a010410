#pragma once
// The four skills the garage sells.
#include <cstdint>

enum class UpgradePurchase : int32_t {
  CarDurability = 0,
  TireDurability = 1,
  GasTankCapacity = 2,
  PitstopSpeed = 3,
};
