#pragma once
// The garage's money counter: its text shows the player's money after every change.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

class MoneyCounterText : public Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override { _moneyRecount.Reset(); }

  static void Describe(TypeInfo<MoneyCounterText>&) {}

 private:
  void Show(int money);

  Ref<Text> _text;
  Subscription _moneyRecount;
};
