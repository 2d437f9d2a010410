#pragma once
// Rides on a computer car and can end that car's race a few seconds after a cue. The
// car's own finish run already stops it past the race distance, so crossing the line
// starts nothing here.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class CarAI;

class FinishLineDetector : public Behaviour {
 public:
  CarAI* Car() const { return _car.Get(); }
  /// Seconds between the cue and the end of the car's race.
  float Time() const { return _time; }

  void Awake() override;

  static void Describe(TypeInfo<FinishLineDetector>& t);

 private:
  Routine FinishRaceAfterDelay();

  Ref<CarAI> _car;  // among the parents
  float _time = 0;  // seconds, drawn in [3, 5]
};
