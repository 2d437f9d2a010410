/*
 * Enters two asset types and three component types in a Registry under text names; renaming a
 * class without its string leaves it registered under the old name.
 */
#include "progress/RegisterProgressTypes.h"

#include "platform/content/Registry.h"
#include "progress/CarSkin.h"
#include "progress/CarSkinManager.h"
#include "progress/MoneyManager.h"
#include "progress/PlayerCarSkinDB.h"
#include "progress/SaveLoadHandler.h"

void RegisterProgressTypes(Registry& registry) {
  registry.AssetType<CarSkin>("CarSkin");
  registry.AssetType<PlayerCarSkinDB>("PlayerCarSkinDB");
  registry.Component<CarSkinManager>("CarSkinManager");
  registry.Component<MoneyManager>("MoneyManager");
  registry.Component<SaveLoadHandler>("SaveLoadHandler");
}
