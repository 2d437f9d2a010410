#include "scenes/LoadingSceneSceneLoader.h"

#include "platform/scene/SceneManager.h"
#include "progress/SaveData.h"
#include "progress/SaveSystem.h"

namespace {
constexpr int kFirstTrack = 1;      // the tutorial track: a new save starts here
constexpr int kFirstRaceTrack = 2;  // the first track after the tutorial
constexpr int kLastTrack = 4;       // tracks are scenes 1..4; 5 is the garage, 6 the pit stop
}  // namespace

int LoadingSceneSceneLoader::TrackToOpen(int storedIndex, bool tutorialFinished) {
  const int first = tutorialFinished ? kFirstRaceTrack : kFirstTrack;
  return storedIndex >= first && storedIndex <= kLastTrack ? storedIndex : first;
}

void LoadingSceneSceneLoader::Start() {
  const SaveData data = SaveSystem::LoadData();
  SceneManager::LoadScene(TrackToOpen(data.LastRaceTrackSceneIndex(), !data.IsFirstPlaySession()));
}
