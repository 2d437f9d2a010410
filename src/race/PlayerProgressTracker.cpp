#include "race/PlayerProgressTracker.h"

#include "player/CarPlayer.h"
#include "race/FinishLine.h"
#include "race/RacePositionProgressBar.h"

void PlayerProgressTracker::Describe(TypeInfo<PlayerProgressTracker>& t) {
  t.Field("_player", &PlayerProgressTracker::_player);
  t.Field("_path", &PlayerProgressTracker::_path);
  t.Field("_finishLine", &PlayerProgressTracker::_finishLine);
  t.Field("_raceProgressBar", &PlayerProgressTracker::_raceProgressBar);
}

void PlayerProgressTracker::Awake() {
  _carPlayer = static_cast<ICar*>(_player.Get());
  const int lapCount = _finishLine ? _finishLine->LapCount() : 1;
  const float lapLength = _path ? _path->Length() : 0.0f;
  _pathLength = static_cast<float>(lapCount) * lapLength;
  if (_finishLine) _finishLine->SetPathLength(_pathLength);
  if (_raceProgressBar) _raceProgressBar->SetPathLength(_pathLength);
}

void PlayerProgressTracker::Update() {
  if (_pathLength <= 0.0f || !_carPlayer) return;
  _progress = _carPlayer->GetPointOnPath() / _pathLength;
  RaiseProgressUpdatedEvent(_progress);
}
