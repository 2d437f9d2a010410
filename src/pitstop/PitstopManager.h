#pragma once
// The pit-stop mini-game's manager. So far only its process-wide events.
#include "platform/core/Event.h"

class PitstopManager {
 public:
  /// Every broken part was repaired before the pit-stop timer ran out.
  inline static Event<> PitstopSucceeded;
  /// Every broken part of the pit-stop car is repaired.
  inline static Event<> AllPartsFixed;
};
