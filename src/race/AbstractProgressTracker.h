#pragma once
// Base of the components that report the player's race progress: 0 at the start line,
// 1 at the finish.
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

class AbstractProgressTracker : public Behaviour {
 public:
  /// The player's race progress.
  Event<float> ProgressUpdated;

  /// Raises ProgressUpdated with `value` when anyone listens.
  virtual void RaiseProgressUpdatedEvent(float value);
};
