/*
 * Enters the scene flow's component classes in the registry by name; each needs its forward
 * declaration here as well as its Component line.
 */
#include "scenes/RegisterScenesTypes.h"

#include "platform/content/Registry.h"

class BlackPanel;
class GarageSceneLoader;
class LoadingSceneSceneLoader;
class SceneLoader;

void RegisterScenesTypes(Registry& registry) {
  registry.Component<SceneLoader>("SceneLoader");
  registry.Component<GarageSceneLoader>("GarageSceneLoader");
  registry.Component<LoadingSceneSceneLoader>("LoadingSceneSceneLoader");
  registry.Component<BlackPanel>("BlackPanel");
}
