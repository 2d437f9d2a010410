#include "scenes/LoadingSceneSceneLoader.h"

#include "platform/scene/SceneManager.h"
#include "progress/SaveData.h"
#include "progress/SaveSystem.h"

namespace {
constexpr int kFirstTrack = 1;  // a new save starts here
constexpr int kLastTrack = 4;   // tracks are scenes 1..4; 5 is the garage, 6 the pit stop
}  // namespace

int LoadingSceneSceneLoader::TrackToOpen(int storedIndex) {
  return storedIndex >= kFirstTrack && storedIndex <= kLastTrack ? storedIndex : kFirstTrack;
}

void LoadingSceneSceneLoader::Start() {
  const SaveData data = SaveSystem::LoadData();
  SceneManager::LoadScene(TrackToOpen(data.LastRaceTrackSceneIndex()));
}
