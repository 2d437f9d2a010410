/*
 * Registers the menu components under their class names, which forward declarations are enough
 * for.
 */
#include "menu/RegisterMenuTypes.h"

#include "platform/content/Registry.h"

class PauseMenu;
class SettingsPanel;

void RegisterMenuTypes(Registry& registry) {
  registry.Component<PauseMenu>("PauseMenu");
  registry.Component<SettingsPanel>("SettingsPanel");
}
