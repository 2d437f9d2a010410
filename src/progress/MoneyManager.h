#pragma once
// The scene's ledger: every change of the player's money passes here, is written
// through to PlayerStats (which clamps it) and is announced with MoneyRecount.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

class MoneyManager : public Behaviour {
 public:
  /// The manager's new money count, after every change and when a scene starts.
  inline static Event<int> MoneyRecount;

  bool CanBuy(int cost) const { return _moneyCount >= cost; }
  /// Pays `cost` without asking CanBuy; callers ask first.
  void BuySomething(int cost);
  void GetPaid(int money);
  void SetPaid(int money);

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  static void Describe(TypeInfo<MoneyManager>& t);

 private:
  void GetPaidForRepairment();
  void SetMoney();

  int _moneyCount = 0;  // unclamped: a count above the stored maximum is announced as it is
  Subscription _pitstopSucceeded;
};
