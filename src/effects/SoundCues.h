#pragma once
// The game's sounds on its events: the engine hum follows the player's speed, a thud
// (and, where the device can and the player wants it, a buzz) when the car is hit, a beep for each
// start lamp and a higher tone at green, a click on buttons, a ratchet while a pit-stop part is
// repaired and a chime when it is fixed, a hiss while the extinguisher sprays, the stopwatch
// ticking through its last ten seconds, a clink for every money pack that arrives, a double
// beep as a gauge runs low and a bell as the last lap begins. Heard only
// while a listener is enabled. Lives across scene loads; finds each scene's car and lamps as they
// come.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class CarPlayer;
class FireExtinguisherTool;
class RaceStarter;

class SoundCues : public Behaviour {
 public:
  /// The hum's fundamental at `speed` (units per second): higher the faster.
  static float EngineFrequency(float speed);
  static constexpr float EngineVolume = 0.12f;
  /// The stopwatch ticks once as each of its last this many whole seconds begins.
  static constexpr int TickingSeconds = 10;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Describe(TypeInfo<SoundCues>& t);

 private:
  void FindSceneObjects();
  void UpdateEngine();
  void OnRepairProgress(float progress);
  void UpdateRatchet();
  void UpdateHiss();
  void UpdateStopwatch();

  Ref<CarPlayer> _player;
  Ref<RaceStarter> _starter;
  Ref<FireExtinguisherTool> _sprayer;
  Subscription _hit;
  Subscription _lamp;
  Subscription _green;
  Subscription _click;
  Subscription _repair;
  Subscription _spray;
  Subscription _pack;
  Subscription _warning;
  Subscription _finalLap;
  double _lastRepairTime = -1;  // game seconds of the last repair progress, -1: none
  int _framesUntilSearch = 0;
  int _secondsLeft = -1;  // whole seconds the stopwatch had left last frame, -1: not running
};
