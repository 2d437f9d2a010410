#include "menu/RegisterMenuTypes.h"

#include "menu/PauseMenu.h"
#include "menu/SettingsPanel.h"
#include "platform/content/Registry.h"

void RegisterMenuTypes(Registry& registry) {
  registry.Component<PauseMenu>("PauseMenu");
  registry.Component<SettingsPanel>("SettingsPanel");
}
