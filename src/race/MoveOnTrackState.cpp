/*
 * Starts easing the car to its cruising speed on entry, then steers before advancing along the
 * path each tick. Either pointer may be null; its half is then skipped.
 */
#include "race/MoveOnTrackState.h"

MoveOnTrackState::MoveOnTrackState(IInputController* inputController,
                                   PathFollowerController* pathFollowerController)
    : _inputController(inputController), _pathFollowerController(pathFollowerController) {}

void MoveOnTrackState::OnEnter() {
  if (_pathFollowerController) _pathFollowerController->GainDefaultSpeed();
  // A hit may have left the steering unable to turn the body.
  if (_inputController) _inputController->SetIgnoreRotationInput(false);
}

void MoveOnTrackState::Tick() {
  if (_inputController) {
    _inputController->HandleMovement();
    _inputController->HandlePhysics();
  }
  if (_pathFollowerController) _pathFollowerController->Tick();
}
