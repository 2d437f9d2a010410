#include "scenes/GarageSceneLoader.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "progress/PlayerStats.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneLoader.h"

void GarageSceneLoader::Describe(TypeInfo<GarageSceneLoader>& t) {
  t.Field("_loadingScreen", &GarageSceneLoader::_loadingScreen);
  t.Method("LoadNextRaceScene", &GarageSceneLoader::LoadNextRaceScene);
  t.Method("LoadSceneAsynchron", &GarageSceneLoader::LoadSceneAsynchron);
}

template struct RegisteredType<GarageSceneLoader>;

// The race before has already stored the next track; read once the scene's save handler
// has loaded. A stored number that is no race track sends the player to the rotation's start.
void GarageSceneLoader::Start() {
  _lastRaceTrackSceneIndex = PlayerStats::LastRaceTrackSceneIndex();
  if (!GameScenes::IsRaceTrack(_lastRaceTrackSceneIndex))
    _lastRaceTrackSceneIndex = GameScenes::FirstRotatingTrack();
}

void GarageSceneLoader::LoadNextRaceScene() {
  StartRoutine(SceneLoader::LoadSceneAsync(_loadingScreen, _lastRaceTrackSceneIndex));
}

void GarageSceneLoader::LoadSceneAsynchron(int index) {
  StartRoutine(SceneLoader::LoadSceneAsync(_loadingScreen, index));
}
