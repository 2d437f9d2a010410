#pragma once
// One money pack of the race prize: it flies to the money counter and hands in its share
// when it arrives.
#include "core/AbstractTween.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Transform.h"

class MoneyPack : public AbstractTween {
 public:
  /// The pack has arrived: its share and the pack itself.
  Event<int, MoneyPack*> MoneyDelivered;
  /// Any pack has arrived (for its sound).
  inline static Event<> AnyDelivered;

  int Money() const { return _money; }
  /// Stores the target and the share, activates the pack and sends it off.
  void Init(Ref<Transform> to, int money);

  static void Describe(TypeInfo<MoneyPack>& t);

 private:
  void MoveMoney();
  void AddMoney();

  float _duration = 0.5f;  // seconds of flight
  Ref<Transform> _to;
  int _money = 0;
  TweenHandle _tween;
};
