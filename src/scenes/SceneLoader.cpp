#include "scenes/SceneLoader.h"

#include <string>

#include "platform/core/Debug.h"

void SceneLoader::Describe(TypeInfo<SceneLoader>& t) {
  t.Method("LoadPitStop", &SceneLoader::LoadPitStop);
}

void SceneLoader::Awake() { _pitStopSceneIndex = 6; }

void SceneLoader::LoadPitStop() {
  Debug::Log("SceneLoader: the pit stop (scene " + std::to_string(_pitStopSceneIndex) +
             ") would load now");
}
