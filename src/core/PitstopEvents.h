#pragma once
// The pit stop's process-wide events, declared low so that the money ledger below the
// pit stop can listen without depending on it.
#include "platform/core/Event.h"

struct PitstopEvents {
  /// Every broken part was repaired before the pit-stop timer ran out, and there was one.
  inline static Event<> PitstopSucceeded;
  /// Every broken part of the pit-stop car is repaired.
  inline static Event<> AllPartsFixed;
};
