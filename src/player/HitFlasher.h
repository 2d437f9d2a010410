#pragma once
// Makes the player's car blink after a hit: five blinks of twice `_flashRate` seconds, the
// model and the driver hidden for a short share of each, while the flasher's collider is
// off.
#include "core/IHurtPanel.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class HitFlasher : public Behaviour {
 public:
  /// Takes the car model to blink; the player car calls it once it has put on its body.
  void Init(GameObject* car);
  /// (Re)starts the blinking from the beginning, flashing the hurt overlay when there is one.
  void StartFlash();
  /// Ends the blinking: collider on, model and driver shown.
  void StopFlash();

  bool IsFlashing() const { return static_cast<bool>(_flashRoutine); }

  void OnDisable() override;
  void Update() override;

  static void Describe(TypeInfo<HitFlasher>& t);

 private:
  Routine Flash();
  void SetVisible(bool visible);
  void EndFlash();

  float _flashRate = 0.2f;     // seconds: half a blink
  float _hiddenShare = 0.25f;  // of each blink, the car hidden
  Ref<GameObject> _driver;
  Ref<IHurtPanel> _hurtPanel;  // the red overlay, may be empty
  float _waitTime = 0.2f;      // seconds, taken from _flashRate at Init
  Ref<GameObject> _car;
  Ref<BoxCollider> _collider;
  RoutineHandle _flashRoutine;
};
