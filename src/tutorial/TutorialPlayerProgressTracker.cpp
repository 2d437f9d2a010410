/*
 * Measures the player's path distance as a share of the race distance and raises it as an event
 * each frame. Awake sets the starting distance and Update lengthens it; both then hand the new
 * value to the finish line and the progress bar.
 */
#include "tutorial/TutorialPlayerProgressTracker.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/RacePositionProgressBar.h"
#include "tutorial/TutorialFinishLine.h"

void TutorialPlayerProgressTracker::Describe(TypeInfo<TutorialPlayerProgressTracker>& t) {
  t.Field("_player", &TutorialPlayerProgressTracker::_player);
  t.Field("_path", &TutorialPlayerProgressTracker::_path);
  t.Field("_finishLine", &TutorialPlayerProgressTracker::_finishLine);
  t.Field("_raceProgressBar", &TutorialPlayerProgressTracker::_raceProgressBar);
}

template struct RegisteredType<TutorialPlayerProgressTracker>;

void TutorialPlayerProgressTracker::Awake() {
  _carPlayer = _player.Get();
  const int lapCount = _finishLine ? _finishLine->LapCount() : 1;
  const float lapLength = _path ? _path->Length() : 0.0f;
  _pathLength = static_cast<float>(lapCount) * lapLength;
  // The growth step is the whole starting distance, all laps together: 3 laps of 400 units give
  // 1200.
  _oneLapLength = _pathLength;
  HandOutPathLength();
}

void TutorialPlayerProgressTracker::Update() {
  if (!_carPlayer) return;
  const float d = _carPlayer->GetPointOnPath();
  // With a step of 1200, reaching 1200 makes the distance 2400, so the share drops from almost 1
  // to 0.5.
  if (d >= _pathLength && !PlayerStats::HasBeenToPitstop() && _oneLapLength > 0.0f) {
    _pathLength += _oneLapLength;
    HandOutPathLength();
  }
  // Without a path the distance is 0: no division and no event.
  if (_pathLength <= 0.0f) return;
  _progress = d / _pathLength;
  RaiseProgressUpdatedEvent(_progress);
}

void TutorialPlayerProgressTracker::HandOutPathLength() {
  if (_finishLine) _finishLine->SetPathLength(_pathLength);
  if (_raceProgressBar) _raceProgressBar->SetPathLength(_pathLength);
}
