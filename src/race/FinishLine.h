#pragma once
// The scene's finish line (being built): for now only its process-wide end-of-race event.
#include "platform/core/Event.h"

class FinishLine {
 public:
  /// The race is over.
  static inline Event<> RaceFinished;
};
