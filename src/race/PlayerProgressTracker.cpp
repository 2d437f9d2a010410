/*
 * Computes the race length once in Awake and hands it to the finish line and the icon strip, then
 * raises the player's share of it each frame. The finish line compares distances against this same
 * value, so progress reaches 1 at the distance that allows a finish.
 */
#include "race/PlayerProgressTracker.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "race/FinishLine.h"
#include "race/RacePositionProgressBar.h"

void PlayerProgressTracker::Describe(TypeInfo<PlayerProgressTracker>& t) {
  t.Field("_player", &PlayerProgressTracker::_player);
  t.Field("_path", &PlayerProgressTracker::_path);
  t.Field("_finishLine", &PlayerProgressTracker::_finishLine);
  t.Field("_raceProgressBar", &PlayerProgressTracker::_raceProgressBar);
}

template struct RegisteredType<PlayerProgressTracker>;

void PlayerProgressTracker::Awake() {
  const int lapCount = _finishLine ? _finishLine->LapCount() : 1;
  const float lapLength = _path ? _path->Length() : 0.0f;
  // Three laps of 400 give 1200; a missing path gives 0, which keeps Update from dividing by it.
  _pathLength = static_cast<float>(lapCount) * lapLength;
  if (_finishLine) _finishLine->SetPathLength(_pathLength);
  if (_raceProgressBar) _raceProgressBar->SetPathLength(_pathLength);
}

void PlayerProgressTracker::Update() {
  if (_pathLength <= 0.0f || !_player) return;
  _progress = _player->GetPointOnPath() / _pathLength;
  RaiseProgressUpdatedEvent(_progress);
}
