#include "scenes/LoadingSceneSceneLoader.h"

#include "platform/content/RegisteredType.h"
#include "platform/scene/SceneManager.h"
#include "progress/SaveData.h"
#include "progress/SaveSystem.h"
#include "scenes/GameScenes.h"

// A stored number that is no race track opens the first track; once the tutorial is
// finished its track (the first) is never opened again: the rotation's start stands in.
int LoadingSceneSceneLoader::TrackToOpen(int storedIndex, bool tutorialFinished) {
  const int first = tutorialFinished ? GameScenes::FirstRotatingTrack() : GameScenes::FirstTrack();
  if (!GameScenes::IsRaceTrack(storedIndex)) return first;
  if (tutorialFinished && storedIndex == GameScenes::FirstTrack()) return first;
  return storedIndex;
}

void LoadingSceneSceneLoader::Start() {
  const SaveData data = SaveSystem::LoadData();
  SceneManager::LoadScene(TrackToOpen(data.LastRaceTrackSceneIndex(), !data.IsFirstPlaySession()));
}

template struct RegisteredType<LoadingSceneSceneLoader>;
