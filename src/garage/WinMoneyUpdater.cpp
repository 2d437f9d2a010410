#include "garage/WinMoneyUpdater.h"

#include <string>

#include "core/TweenScaleBlob.h"
#include "garage/MoneyPack.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/MoneyManager.h"
#include "progress/MoneyStats.h"
#include "progress/SaveLoadHandler.h"
#include "race/PlaceTracker.h"

namespace {
constexpr int kBurstCount = 5;
constexpr int kPackValue = 50;
constexpr double kShortWait = 0.2;  // seconds
constexpr double kLongWait = 0.4;   // seconds
constexpr float kBurstSpreadX = 70.0f;
constexpr float kBurstSpreadY = 50.0f;
}  // namespace

void WinMoneyUpdater::Describe(TypeInfo<WinMoneyUpdater>& t) {
  t.Field("_moneyManager", &WinMoneyUpdater::_moneyManager);
  t.Field("_text", &WinMoneyUpdater::_text);
  t.Field("_placeTracker", &WinMoneyUpdater::_placeTracker);
  t.Field("_to", &WinMoneyUpdater::_to);
  t.Field("_manager", &WinMoneyUpdater::_manager);
  t.Field("_packTemplate", &WinMoneyUpdater::_packTemplate);
  t.Field("_saveLoadHandler", &WinMoneyUpdater::_saveLoadHandler);
  t.Method("OnRaceFinished", &WinMoneyUpdater::OnRaceFinished);
  t.Method("OnNextLevel", &WinMoneyUpdater::OnNextLevel);
}

template struct RegisteredType<WinMoneyUpdater>;

void WinMoneyUpdater::Awake() {
  _moneyForPlace = {{1, MoneyStats::BaseFirstPlacePrize},
                    {2, MoneyStats::BaseSecondPlacePrize},
                    {3, MoneyStats::BaseThirdPlacePrize}};
  _packs.clear();
}

int WinMoneyUpdater::PrizeForPlace(int place) const {
  auto it = _moneyForPlace.find(place);
  return it != _moneyForPlace.end() ? it->second : MoneyStats::BaseOtherPlacePrize;
}

// Uses the place as the tracker last computed it; the result panel refreshes it first.
void WinMoneyUpdater::OnRaceFinished() {
  if (!_placeTracker || !_text) return;
  PayPrize(PrizeForPlace(_placeTracker->CurrentPlace()));
}

void WinMoneyUpdater::PayPrize(int prize) {
  SetText(prize);
  _moneyToTransfer = prize;
  _moneyDelivered = 0;
  _isDeliveringMoney = true;
  StartRoutine(CreateMoneyPacks(prize));
}

void WinMoneyUpdater::OnNextLevel() {
  if (_isDeliveringMoney) CutShort();
}

void WinMoneyUpdater::OnApplicationQuit() {
  if (_isDeliveringMoney) CutShort();
}

// Packs still on the panel or in the air are put away unpaid; the manager takes the
// outstanding rest at once, so the total is the prize whatever moment this comes.
void WinMoneyUpdater::CutShort() {
  _isDeliveringMoney = false;
  StopAllRoutines();
  for (const auto& pack : _packs) {
    if (!pack) continue;
    pack->SetActive(false);
    if (auto* mp = pack->GetComponent<MoneyPack>()) _delivered.erase(mp);
  }
  if (_manager) _manager->GetPaid(_moneyToTransfer - _moneyDelivered);
  _moneyTransfered.Invoke();
  if (_saveLoadHandler) _saveLoadHandler->SaveGameData();
}

void WinMoneyUpdater::OnMoneyDelivered(int amount, MoneyPack* pack) {
  if (!_isDeliveringMoney) return;
  if (_moneyManager) _moneyManager->GetPaid(amount);
  _moneyDelivered += amount;
  _delivered.erase(pack);
}

// The burst (up to five packs of 50 spread over the panel), a pause, then the packs fly
// one after another: the burst ones first, then new ones until the prize is used up. The
// last pack carries what remains, so the shares add up to the prize exactly.
Routine WinMoneyUpdater::CreateMoneyPacks(int money) {
  int packCost = kPackValue;
  int burstMoney = money;
  for (int i = 0; i < kBurstCount; ++i) {
    if (burstMoney <= 0) break;
    BurstPack();
    burstMoney -= kPackValue;
    co_await Wait(kShortWait);
  }
  co_await Wait(kLongWait);
  for (size_t i = 0; i < _packs.size(); ++i) {
    if (packCost >= money) packCost = money;
    money -= packCost;
    SetText(money);
    ShootPack(_packs[i].Get(), packCost);
    co_await Wait(kShortWait);
  }
  while (money > 0) {
    if (packCost >= money) packCost = money;
    money -= packCost;
    SetText(money);
    CreatePack(packCost);
    co_await Wait(kShortWait);
  }
}

void WinMoneyUpdater::BurstPack() {
  GameObject* pack = GetFromPool();
  if (!pack) return;
  const float x = RandFloat(-1.0f, 1.0f) * kBurstSpreadX;
  const float y = RandFloat(-1.0f, 1.0f) * kBurstSpreadY;
  PlaceAtTemplate(pack, {x, y});
  pack->SetActive(true);
  if (auto* blob = pack->GetComponent<TweenScaleBlob>()) blob->ScaleBlob();
  _packs.emplace_back(pack);
}

void WinMoneyUpdater::CreatePack(int money) {
  GameObject* pack = GetFromPool();
  if (!pack) return;  // no template: the cut-short sequence pays this share
  PlaceAtTemplate(pack, {0.0f, 0.0f});
  pack->SetActive(true);
  _packs.emplace_back(pack);
  ShootPack(pack, money);
}

void WinMoneyUpdater::ShootPack(GameObject* object, int money) {
  if (!object) return;
  auto* pack = object->GetComponent<MoneyPack>();
  if (!pack) return;
  _delivered[pack] = pack->MoneyDelivered.Subscribe(
      [this](int amount, MoneyPack* p) { OnMoneyDelivered(amount, p); });
  pack->Init(_to, money);
}

GameObject* WinMoneyUpdater::GetFromPool() {
  if (!_packTemplate) return nullptr;
  for (const auto& pack : _packs)
    if (pack && !pack->ActiveInHierarchy()) return pack.Get();
  return GameObject::Instantiate(_packTemplate.Get(), transform());
}

// Interface packs are placed by their anchored position, others by their local position.
void WinMoneyUpdater::PlaceAtTemplate(GameObject* pack, Vec2 offset) {
  auto* from = _packTemplate->GetComponent<RectTransform>();
  auto* rect = pack->GetComponent<RectTransform>();
  if (from && rect) {
    rect->SetAnchoredPosition(from->AnchoredPosition() + offset);
  } else {
    pack->transform()->SetLocalPosition(_packTemplate->transform()->LocalPosition() +
                                        Vec3(offset.x, offset.y, 0.0f));
  }
}

void WinMoneyUpdater::SetText(int money) {
  if (_text) _text->SetText(std::to_string(money));
}
