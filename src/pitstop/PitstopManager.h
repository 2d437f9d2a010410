#pragma once
// The pit-stop mini-game's manager. So far only its process-wide events, which live in
// core so the money ledger can hear them; these are the same events under their names here.
#include "core/PitstopEvents.h"

class PitstopManager {
 public:
  /// Every broken part was repaired before the pit-stop timer ran out.
  inline static Event<>& PitstopSucceeded = PitstopEvents::PitstopSucceeded;
  /// Every broken part of the pit-stop car is repaired.
  inline static Event<>& AllPartsFixed = PitstopEvents::AllPartsFixed;
};
