/*
 * Answers scene questions from the build list, which is read afresh on each call. The track
 * queries all build on RaceTracks, so an unreadable list reaches them as an empty one and gives -1
 * or false.
 */
#include "scenes/GameScenes.h"

#include <algorithm>

#include "platform/core/ContentError.h"
#include "platform/scene/SceneManager.h"

int GameScenes::IndexOf(const std::string& path) {
  try {
    return SceneManager::BuildIndexByScenePath(path);
  } catch (const ContentError&) {
    return -1;
  }
}

std::vector<int> GameScenes::RaceTracks() {
  std::vector<int> tracks;
  try {
    const int count = SceneManager::SceneCountInBuildSettings();
    const std::string prefix = kTrackPrefix;
    for (int i = 0; i < count; ++i)
      if (SceneManager::ScenePathByBuildIndex(i).starts_with(prefix)) tracks.push_back(i);
  } catch (const ContentError&) {
    // Drops tracks found before the failure, so callers get the full list or none.
    tracks.clear();
  }
  return tracks;
}

bool GameScenes::IsRaceTrack(int sceneIndex) {
  const std::vector<int> tracks = RaceTracks();
  return std::find(tracks.begin(), tracks.end(), sceneIndex) != tracks.end();
}

int GameScenes::FirstTrack() {
  const std::vector<int> tracks = RaceTracks();
  return tracks.empty() ? -1 : tracks.front();
}

int GameScenes::FirstRotatingTrack() {
  const std::vector<int> tracks = RaceTracks();
  if (tracks.empty()) return -1;
  return tracks.size() > 1 ? tracks[1] : tracks[0];
}

// With tracks 2, 3 and 4: 2 gives 3, while 4 and an unknown 9 both give 3, the rotation's start. A
// single track follows itself.
int GameScenes::NextRaceTrack(int last) {
  const std::vector<int> tracks = RaceTracks();
  const auto at = std::find(tracks.begin(), tracks.end(), last);
  if (at != tracks.end() && at + 1 != tracks.end()) return *(at + 1);
  return FirstRotatingTrack();
}
