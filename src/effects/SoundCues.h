#pragma once
// The game's sounds on its events: the engine hum follows the player's speed, a thud
// when the car is hit, a beep for each start lamp and a higher tone at green, a click on
// buttons, a ratchet while a pit-stop part is repaired and a chime when it is fixed. Heard only
// while a listener is enabled. Lives across scene loads; finds each scene's car and lamps as they
// come.
#include "platform/content/Registry.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class CarPlayer;
class RaceStarter;

class SoundCues : public Behaviour {
 public:
  /// The hum's fundamental at `speed` (units per second): higher the faster.
  static float EngineFrequency(float speed);
  static constexpr float EngineVolume = 0.12f;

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

  Ref<CarPlayer> _player;
  Ref<RaceStarter> _starter;
  Subscription _hit;
  Subscription _lamp;
  Subscription _green;
  Subscription _click;
  Subscription _repair;
  double _lastRepairTime = -1;  // game seconds of the last repair progress, -1: none
  int _framesUntilSearch = 0;
};
