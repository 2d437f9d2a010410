#pragma once
// Where the game's scenes stand in content/build.json, found by their paths: the race
// tracks (every "scenes/track-*.json", in list order, the tutorial track first), the garage
// and the pit stop. A build list that lacks a scene, or cannot be read, gives -1 (and no
// tracks), which the loaders report before they would load it.
#include <string>
#include <vector>

class GameScenes {
 public:
  static constexpr const char* kGaragePath = "scenes/garage.json";
  static constexpr const char* kPitStopPath = "scenes/pitstop.json";
  static constexpr const char* kTrackPrefix = "scenes/track-";

  /// The number of the scene listed as `path`, or -1.
  static int IndexOf(const std::string& path);
  static int Garage() { return IndexOf(kGaragePath); }
  static int PitStop() { return IndexOf(kPitStopPath); }

  /// The race tracks' numbers, in list order.
  static std::vector<int> RaceTracks();
  static bool IsRaceTrack(int sceneIndex);
  /// Where a new save starts: the first track, the tutorial; -1 with no track.
  static int FirstTrack();
  /// Where the rotation starts again after the last track: the second track (the first is
  /// never played again), or the only one.
  static int FirstRotatingTrack();
  /// The track after race track `last` in the rotation; the rotation's start after the
  /// last track, or when `last` is no track.
  static int NextRaceTrack(int last);
};
