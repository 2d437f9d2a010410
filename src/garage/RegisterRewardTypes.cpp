/*
 * Enters four reward components, among them the flying money pack and the money counter, in the
 * registry under their class names.
 */
#include "garage/RegisterRewardTypes.h"

#include "garage/MoneyPack.h"
#include "garage/MoneyPanel.h"
#include "garage/WinMoneyUpdater.h"
#include "garage/WinPanel.h"
#include "platform/content/Registry.h"

void RegisterRewardTypes(Registry& registry) {
  registry.Component<WinPanel>("WinPanel");
  registry.Component<WinMoneyUpdater>("WinMoneyUpdater");
  registry.Component<MoneyPack>("MoneyPack");
  registry.Component<MoneyPanel>("MoneyPanel");
}
