/*
 * Enters the four component types of the race prize in the registry, each under its own class
 * name.
 */
#include "garage/RegisterRewardTypes.h"

#include "platform/content/Registry.h"

class MoneyPack;
class MoneyPanel;
class WinMoneyUpdater;
class WinPanel;

void RegisterRewardTypes(Registry& registry) {
  registry.Component<WinPanel>("WinPanel");
  registry.Component<WinMoneyUpdater>("WinMoneyUpdater");
  registry.Component<MoneyPack>("MoneyPack");
  registry.Component<MoneyPanel>("MoneyPanel");
}
