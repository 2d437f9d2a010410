#pragma once
// The player's race car (being built): for now only its process-wide pit-stop event,
// which the camera and the computer cars listen to.
#include "platform/core/Event.h"

class CarPlayer {
 public:
  /// True when the car goes into the pit stop, false when it comes back.
  static inline Event<bool> OnPistopSwitched;
};
