#include "progress/MoneyManager.h"

#include "core/WrapInt32.h"
#include "core/PitstopEvents.h"
#include "progress/PlayerStats.h"

namespace {
constexpr int kRepairBonus = 500;  // per successful pit stop
}  // namespace

void MoneyManager::Describe(TypeInfo<MoneyManager>& t) {
  t.Method("GetPaid", &MoneyManager::GetPaid);
  t.Method("BuySomething", &MoneyManager::BuySomething);
  t.Method("SetPaid", &MoneyManager::SetPaid);
}

// Subscribed at creation and removed when disabled (or destroyed): a manager that is
// disabled and enabled again no longer takes the pit-stop bonus.
void MoneyManager::Awake() {
  _pitstopSucceeded =
      PitstopEvents::PitstopSucceeded.Subscribe([this] { GetPaidForRepairment(); });
}

void MoneyManager::OnDisable() { _pitstopSucceeded.Reset(); }

void MoneyManager::Start() {
  _moneyCount = PlayerStats::MoneyCount();
  SetMoney();
}

void MoneyManager::BuySomething(int cost) {
  _moneyCount = WrapInt32(int64_t{_moneyCount} - cost);
  SetMoney();
}

void MoneyManager::GetPaid(int money) {
  _moneyCount = WrapInt32(int64_t{_moneyCount} + money);
  SetMoney();
}

void MoneyManager::SetPaid(int money) {
  _moneyCount = money;
  SetMoney();
}

void MoneyManager::GetPaidForRepairment() {
  _moneyCount = WrapInt32(int64_t{_moneyCount} + kRepairBonus);
  SetMoney();
}

void MoneyManager::SetMoney() {
  PlayerStats::SetMoneyCount(_moneyCount);
  MoneyRecount.Invoke(_moneyCount);
}
