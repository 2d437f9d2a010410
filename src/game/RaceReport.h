#pragma once
// `--report FILE`: what a run ended with, as JSON — the scene, frames, game time,
// whether the race finished, the race distance, the place the interface shows, every
// car's state and condition, the player's stats and pit stops (with the stopwatch of the last one),
// and the scenes loaded. It only observes: nothing it reads is re-sorted or announced. No
// wall-clock values: the same seed and frame time give the same bytes.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Event.h"

class RaceReport {
 public:
  /// Starts listening (race finished, pit stops); call before the first frame.
  void Begin();
  /// The report of the run so far.
  nlohmann::json Build(long frames) const;
  /// Writes the report; false (with a logged reason) when the file cannot be written.
  bool Write(const std::string& file, long frames) const;

 private:
  bool _raceFinished = false;
  int _playerPitStops = 0;
  int _playerPitLaneEntries = 0;
  int _pitstopsStarted = 0;
  int _pitstopsOnTime = 0;  // every part fixed before the stopwatch ran out
  int _pitstopsLate = 0;
  bool _currentStopPaid = false;
  float _lastStopSeconds = 0.0f;  // the stopwatch when the last stop had every part fixed
  Subscription _finished;
  Subscription _pit;
  Subscription _pitLane;
  Subscription _paid;
  Subscription _allFixed;
};
