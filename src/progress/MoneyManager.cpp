#include "progress/MoneyManager.h"

#include <cstdint>
#include <limits>

#include "core/PitstopEvents.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "progress/PlayerStats.h"

namespace {
constexpr int kRepairBonus = 500;  // per successful pit stop

// The working count may run past the stored maximum, but however many prizes and bonuses
// arrive it stops at the ends of its range instead of wrapping round to a debt (which
// would be stored as no money at all).
int Saturated(int64_t value) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}
}  // namespace

void MoneyManager::Describe(TypeInfo<MoneyManager>& t) {
  t.Method("GetPaid", &MoneyManager::GetPaid);
  t.Method("BuySomething", &MoneyManager::BuySomething);
  t.Method("SetPaid", &MoneyManager::SetPaid);
}

template struct RegisteredType<MoneyManager>;

// Subscribed at creation and removed when disabled (or destroyed): a manager that is
// disabled and enabled again no longer takes the pit-stop bonus.
void MoneyManager::Awake() {
  _pitstopSucceeded = PitstopEvents::PitstopSucceeded.Subscribe([this] { GetPaidForRepairment(); });
}

void MoneyManager::OnDisable() { _pitstopSucceeded.Reset(); }

void MoneyManager::Start() {
  _moneyCount = PlayerStats::MoneyCount();
  SetMoney();
}

void MoneyManager::BuySomething(int cost) {
  _moneyCount = Saturated(int64_t{_moneyCount} - cost);
  SetMoney();
}

void MoneyManager::GetPaid(int money) {
  _moneyCount = Saturated(int64_t{_moneyCount} + money);
  SetMoney();
}

void MoneyManager::SetPaid(int money) {
  _moneyCount = money;
  SetMoney();
}

void MoneyManager::GetPaidForRepairment() {
  _moneyCount = Saturated(int64_t{_moneyCount} + kRepairBonus);
  SetMoney();
}

void MoneyManager::SetMoney() {
  PlayerStats::SetMoneyCount(_moneyCount);
  MoneyRecount.Invoke(_moneyCount);
}
