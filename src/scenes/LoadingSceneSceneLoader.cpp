#include "scenes/LoadingSceneSceneLoader.h"

#include "platform/scene/SceneManager.h"
#include "progress/SaveData.h"
#include "progress/SaveSystem.h"
#include "scenes/GameScenes.h"

int LoadingSceneSceneLoader::TrackToOpen(int storedIndex) {
  return GameScenes::IsRaceTrack(storedIndex) ? storedIndex : GameScenes::FirstTrack();
}

void LoadingSceneSceneLoader::Start() {
  const SaveData data = SaveSystem::LoadData();
  SceneManager::LoadScene(TrackToOpen(data.LastRaceTrackSceneIndex()));
}
