#pragma once
// The start lamps: switched on one by one, a pause after each, then OnLightsOn.
#include <vector>

#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class TrafficLights : public Behaviour {
 public:
  /// Starts the sequence from the first lamp (restarting one that runs); lit lamps stay lit.
  void SwitchOnLights();
  /// Some scene's lamp came on (the start sound beeps on it).
  static inline Event<> LampLit;

  void Awake() override;

  static void Describe(TypeInfo<TrafficLights>& t);

 private:
  Routine LightSequence();

  std::vector<Ref<GameObject>> _trafficLights;  // in switching order
  float _timeBetweenSwitch = 1.0f;              // seconds
  SceneEvent<> OnLightsOn;

  RoutineHandle _sequence;
};
