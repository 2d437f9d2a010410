#pragma once
// The money counter: shows the player's money and pulses whenever it changes.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

class Text;
class TweenScaleBlob;

class MoneyPanel : public Behaviour {
 public:
  void DisplayMoney(int money);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<MoneyPanel>& t);

 private:
  Ref<Text> _text;
  Ref<TweenScaleBlob> _tweenBlob;
  Subscription _moneyRecount;
};
