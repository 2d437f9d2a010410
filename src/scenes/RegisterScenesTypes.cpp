#include "scenes/RegisterScenesTypes.h"

#include "platform/content/Registry.h"
#include "scenes/LoadingSceneSceneLoader.h"
#include "scenes/SceneLoader.h"

void RegisterScenesTypes(Registry& registry) {
  registry.Component<SceneLoader>("SceneLoader");
  registry.Component<LoadingSceneSceneLoader>("LoadingSceneSceneLoader");
}
