#pragma once
// The pit-stop car's process-wide events, declared apart from the car so that the scene
// flow can listen before the car's animator exists.
#include "platform/core/Event.h"

struct CarPitstopEvents {
  /// The repaired car has driven out of the pit box: the pit stop is over.
  inline static Event<> CarDroveOut;
};
