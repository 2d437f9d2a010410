/*
 * Hands a progress value to the event's subscribers, if it has any.
 */
#include "race/AbstractProgressTracker.h"

void AbstractProgressTracker::RaiseProgressUpdatedEvent(float value) {
  if (ProgressUpdated.HandlerCount() > 0) ProgressUpdated.Invoke(value);
}
