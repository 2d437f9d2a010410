#pragma once
// The race interface's pit-lane hint card: it slides in while the player's car is in the
// pit zone and needs repair, and out otherwise; never while the car is on a pit stop.
// The scene flow tells it when a pit stop comes and goes.
#include "core/IPitstopExitControl.h"
#include "core/TweenCard.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "race/PitstopEnterController.h"

class PitstopExitButton : public Behaviour, public IPitstopExitControl {
 public:
  void OnPitstopEnter() override { _isOnPitstop = true; }
  void OnPitstopExit() override { _isOnPitstop = false; }
  /// Stores what the pit-zone sensor reported last.
  void SetNearPitstopZone(bool isNear) { _isInPitstopZone = isNear; }

  bool IsHidden() const { return _hidden; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<PitstopExitButton>& t);

 private:
  Ref<PitstopEnterController> _pitstopController;  // the player car's pit-zone sensor
  Ref<TweenCard> _card;                            // on the same object, found at creation
  bool _hidden = false;                            // off screen or sliding there
  bool _isInPitstopZone = false;
  bool _isOnPitstop = false;
  Subscription _zoneEntered;
};
