#pragma once
// The first visit to the garage: a hand points at an upgrade and the continue control
// stays hidden until the first purchase.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class GarageHandTutorial : public Behaviour {
 public:
  /// A drop below the money at the start is a purchase; a rise moves the reference.
  void OnMoneyRecount(int value);

  /// Requires `_continueButton` (a content error otherwise) and listens to the money from
  /// the start, so the money manager's first report sets the reference.
  void Awake() override;
  /// The saved progress is loaded by now: a player who has bought before sees no hand.
  void Start() override;
  void OnDisable() override { _moneyRecount.Reset(); }

  static void Describe(TypeInfo<GarageHandTutorial>& t);

 private:
  Ref<GameObject> _continueButton;
  int _moneyOnStart = 0;
  Subscription _moneyRecount;
};
