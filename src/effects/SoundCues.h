#pragma once
// The game's sounds on its events: the engine hum follows the player's speed, a thud
// when the car is hit, a beep for each start lamp and a higher tone at green, a click on
// buttons and a chime when the pit-stop car is fixed. Heard only while a listener is
// enabled. Lives across scene loads; finds each scene's car and lamps as they come.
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

  Ref<CarPlayer> _player;
  Ref<RaceStarter> _starter;
  Subscription _hit;
  Subscription _lamp;
  Subscription _green;
  Subscription _click;
  Subscription _fixed;
  int _framesUntilSearch = 0;
};
