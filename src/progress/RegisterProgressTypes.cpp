/*
 * Registers two asset types and three components under the names given as strings.
 */
#include "progress/RegisterProgressTypes.h"

#include "platform/content/Registry.h"
#include "progress/CarSkin.h"
#include "progress/PlayerCarSkinDB.h"

// These are only named as template arguments here, so forward declarations do.
class CarSkinManager;
class MoneyManager;
class SaveLoadHandler;

void RegisterProgressTypes(Registry& registry) {
  registry.AssetType<CarSkin>("CarSkin");
  registry.AssetType<PlayerCarSkinDB>("PlayerCarSkinDB");
  registry.Component<CarSkinManager>("CarSkinManager");
  registry.Component<MoneyManager>("MoneyManager");
  registry.Component<SaveLoadHandler>("SaveLoadHandler");
}
