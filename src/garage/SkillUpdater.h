#pragma once
// One skill in the garage: its price, its level and the purchase of the next level.
// Reports the price and the level to the button, price text and bars wired to it.
#include <map>

#include "garage/UpgradePurchase.h"
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "progress/MoneyManager.h"

class SkillUpdater : public Behaviour {
 public:
  using UpgradeProcess = void (*)();
  using SkillReader = int (*)();

  /// Reads the level and price and reports both; nothing when already initialised.
  void Init();
  /// The next Init reads levels and price again.
  void Reset() { _isInit = false; }
  /// Buys the next level when it exists and the money suffices.
  void TryPurchase();
  /// Initialises if needed; whether the skill stands at its top level.
  bool IsMaxLeveleReached();
  /// The price of the next level from the level now; 0 before Init.
  int CalculateCost() const;

  UpgradePurchase UpgradeType() const { return _upgradeType; }
  int SkillLevel() const { return _skillLevel; }

  static void Describe(TypeInfo<SkillUpdater>& t);

 private:
  UpgradePurchase _upgradeType = UpgradePurchase::CarDurability;
  SceneEvent<int> _onCostUpdated;
  SceneEvent<int> _onSkillLevelUpdated;
  Ref<MoneyManager> _moneyManager;
  int _baseUpgradeCost = 145;
  std::map<UpgradePurchase, UpgradeProcess> _upgradeProcessByPurchaseType;
  std::map<UpgradePurchase, SkillReader> _skillByPurchaseType;
  int _skillLevel = 0;
  bool _isInit = false;
  int _maxStatLevel = 4;
};
