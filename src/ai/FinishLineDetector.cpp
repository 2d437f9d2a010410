/*
 * Finds the car among its parents on waking and draws the random delay that the routine waits
 * before ending that car's race.
 */
#include "ai/FinishLineDetector.h"

#include "ai/CarAI.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

void FinishLineDetector::Describe(TypeInfo<FinishLineDetector>&) {}

void FinishLineDetector::Awake() {
  StopAllRoutines();
  _car = gameObject()->GetComponentInParent<CarAI>();
  _time = RandFloat(3.0f, 5.0f);
}

template struct RegisteredType<FinishLineDetector>;

Routine FinishLineDetector::FinishRaceAfterDelay() {
  co_await Wait(_time);
  // Read after the wait, since the car may be gone by then.
  if (CarAI* car = _car.Get()) car->OnRaceFinished();
}
