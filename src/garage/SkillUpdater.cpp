/*
 * Prices, sells and reports one skill, chosen by its upgrade type. Two tables map that type to the
 * PlayerStats functions that raise and read the level, so no step branches on the skill. Init has
 * to come first: it fills the tables and finds the money manager, and a purchase before it does
 * nothing. Init and a successful purchase both end by reporting the price, then the level.
 */
#include "garage/SkillUpdater.h"

#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "progress/PlayerStats.h"

namespace {

// The same four operations serve every skill.
const std::map<UpgradePurchase, SkillUpdater::UpgradeProcess>& UpgradeProcesses() {
  static const std::map<UpgradePurchase, SkillUpdater::UpgradeProcess> table = {
      {UpgradePurchase::CarDurability, &PlayerStats::UpgradeCarDurability},
      {UpgradePurchase::TireDurability, &PlayerStats::UpgradeTireDurability},
      {UpgradePurchase::GasTankCapacity, &PlayerStats::UpgradeGasTankCapacity},
      {UpgradePurchase::PitstopSpeed, &PlayerStats::UpgradePitstopSpeed}};
  return table;
}

const std::map<UpgradePurchase, SkillUpdater::SkillReader>& SkillReaders() {
  static const std::map<UpgradePurchase, SkillUpdater::SkillReader> table = {
      {UpgradePurchase::CarDurability, &PlayerStats::CarDurabilityLevel},
      {UpgradePurchase::TireDurability, &PlayerStats::TireDurabilityLevel},
      {UpgradePurchase::GasTankCapacity, &PlayerStats::GasTankCapacityLevel},
      {UpgradePurchase::PitstopSpeed, &PlayerStats::PitstopSpeedLevel}};
  return table;
}

}  // namespace

void SkillUpdater::Describe(TypeInfo<SkillUpdater>& t) {
  t.Field("_upgradeType", &SkillUpdater::_upgradeType);
  t.Field("_onCostUpdated", &SkillUpdater::_onCostUpdated);
  t.Field("_onSkillLevelUpdated", &SkillUpdater::_onSkillLevelUpdated);
  t.Field("_baseUpgradeCost", &SkillUpdater::_baseUpgradeCost);
  t.Field("_maxStatLevel", &SkillUpdater::_maxStatLevel);
  t.Method("Init", &SkillUpdater::Init);
  t.Method("Reset", &SkillUpdater::Reset);
  t.Method("TryPurchase", &SkillUpdater::TryPurchase);
}

template struct RegisteredType<SkillUpdater>;

void SkillUpdater::Init() {
  if (_isInit) return;
  _moneyManager = FindObjectOfType<MoneyManager>();
  // The tables are filled before the price is worked out, because CalculateCost looks up its
  // reader there and returns 0 without one.
  _upgradeProcessByPurchaseType = UpgradeProcesses();
  _skillByPurchaseType = SkillReaders();
  const int price = CalculateCost();
  const auto reader = _skillByPurchaseType.find(_upgradeType);
  _skillLevel = reader != _skillByPurchaseType.end() ? reader->second() : 0;
  // Set before the events go out: an upgrade button answers the cost event by calling
  // IsMaxLeveleReached, which calls Init again and would otherwise recurse.
  _isInit = true;
  _onCostUpdated.Invoke(price);
  _onSkillLevelUpdated.Invoke(_skillLevel);
}

void SkillUpdater::TryPurchase() {
  const auto process = _upgradeProcessByPurchaseType.find(_upgradeType);
  const auto reader = _skillByPurchaseType.find(_upgradeType);
  if (process == _upgradeProcessByPurchaseType.end() || reader == _skillByPurchaseType.end())
    return;
  if (_skillLevel >= _maxStatLevel) return;
  const int price = CalculateCost();
  // A price below zero (a negative base cost in the scene) would pay the player; the
  // manager's count is checked here because it is what the purchase subtracts from.
  if (price < 0 || !_moneyManager || !_moneyManager->CanBuy(price)) return;
  process->second();
  _moneyManager->BuySomething(price);
  // The level is read back from PlayerStats, so the cached copy matches what the price below is
  // calculated from.
  _skillLevel = reader->second();
  _onCostUpdated.Invoke(CalculateCost());
  _onSkillLevelUpdated.Invoke(_skillLevel);
}

bool SkillUpdater::IsMaxLeveleReached() {
  // On first use this also sends the cost and level events, so listeners can run before the answer
  // is returned.
  Init();
  return _skillLevel >= _maxStatLevel;
}

// B + (n * 0.1) * B in 32-bit floats, n = level + car body + 1, rounded half to even.
int SkillUpdater::CalculateCost() const {
  const auto reader = _skillByPurchaseType.find(_upgradeType);
  if (reader == _skillByPurchaseType.end()) return 0;
  // With base 145, level 2 on body 0 gives n = 3 and 145 + 43.5 = 188.5, a tie that goes to the
  // even 188. Level 1 on body 1 has the same n and the same price.
  const int n = reader->second() + PlayerStats::CarSkinIndex() + 1;
  const float base = static_cast<float>(_baseUpgradeCost);
  const float share = static_cast<float>(n) * 0.1f;
  const float growth = share * base;
  const float price = base + growth;
  return static_cast<int>(std::nearbyint(price));  // the default rounding: ties to even
}
