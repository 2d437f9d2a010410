#include "scenes/RegisterScenesTypes.h"

#include "platform/content/Registry.h"
#include "scenes/SceneLoader.h"

void RegisterScenesTypes(Registry& registry) { registry.Component<SceneLoader>("SceneLoader"); }
