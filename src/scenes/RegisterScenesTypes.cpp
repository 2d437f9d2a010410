/*
 * Registers four component classes in the caller's registry, each under a string equal to its
 * class name; nothing is kept here between calls.
 */
#include "scenes/RegisterScenesTypes.h"

#include "platform/content/Registry.h"
#include "scenes/BlackPanel.h"
#include "scenes/GarageSceneLoader.h"
#include "scenes/LoadingSceneSceneLoader.h"
#include "scenes/SceneLoader.h"

void RegisterScenesTypes(Registry& registry) {
  registry.Component<SceneLoader>("SceneLoader");
  registry.Component<GarageSceneLoader>("GarageSceneLoader");
  registry.Component<LoadingSceneSceneLoader>("LoadingSceneSceneLoader");
  registry.Component<BlackPanel>("BlackPanel");
}
