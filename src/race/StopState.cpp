#include "race/StopState.h"

StopState::StopState(PathFollowerController* pathFollowerController)
    : _pathFollowerController(pathFollowerController) {}

void StopState::OnEnter() {
  if (!_pathFollowerController) return;
  _pathFollowerController->SetSpeedToGain(0.0f, 3.0f);
  _pathFollowerController->Tick();
}

// The car rolls on along the path until its speed has eased to 0.
void StopState::Tick() {
  if (_pathFollowerController) _pathFollowerController->Tick();
}
