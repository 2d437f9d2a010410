/*
 * Awake darkens the lamps and SwitchOnLights runs the routine that lights them; the handle in
 * _sequence lets a repeated call stop the running sequence before it starts another.
 */
#include "race/TrafficLights.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void TrafficLights::Describe(TypeInfo<TrafficLights>& t) {
  t.Field("_trafficLights", &TrafficLights::_trafficLights);
  t.Field("_timeBetweenSwitch", &TrafficLights::_timeBetweenSwitch);
  t.Field("OnLightsOn", &TrafficLights::OnLightsOn);
  t.Method("SwitchOnLights", &TrafficLights::SwitchOnLights);
}

template struct RegisteredType<TrafficLights>;

void TrafficLights::Awake() {
  for (const auto& lamp : _trafficLights)
    if (lamp) lamp->SetActive(false);
}

void TrafficLights::SwitchOnLights() {
  if (_sequence) StopRoutine(_sequence);
  _sequence = StartRoutine(LightSequence());
}

// n dark lamps take n pauses; OnLightsOn comes one pause after the last lamp lit.
Routine TrafficLights::LightSequence() {
  for (size_t i = 0; i < _trafficLights.size(); ++i) {
    GameObject* lamp = _trafficLights[i].Get();
    // A lit lamp costs no pause: with 3 lamps, 1 already lit and 1 second between, OnLightsOn
    // comes after 2 seconds.
    if (!lamp || lamp->ActiveInHierarchy()) continue;
    lamp->SetActive(true);
    LampLit.Invoke();
    co_await Wait(_timeBetweenSwitch);
  }
  // Cleared before the event, so a listener that calls SwitchOnLights does not stop the routine it
  // is called from.
  _sequence = {};
  OnLightsOn.Invoke();
}
