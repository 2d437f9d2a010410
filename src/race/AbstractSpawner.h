#pragma once
// Base of the scene's grid spawners: the race manager finds one and has it place the cars.
#include "platform/scene/Behaviour.h"

class AbstractSpawner : public Behaviour {
 public:
  /// Creates and places the player's car and the computer cars.
  virtual void Initialize() = 0;
};
