/*
 * Takes over the body and halves the cruising speed on entry, moves the car each tick, and hands
 * both back on exit. OnEnter must run before OnExit, which writes back the speed saved there,
 * replacing any default set in between. The state only reports through LeftPitstop that the car is
 * out; it does not end itself.
 */
#include "race/GoFromPitstopState.h"

#include "core/Extensions.h"

GoFromPitstopState::GoFromPitstopState(IPitLaneSteering* horizontalCarAiController,
                                       PathFollowerController* pathFollowerController,
                                       Rigidbody* rb)
    : _horizontalCarAiController(horizontalCarAiController),
      _pathFollowerController(pathFollowerController),
      _rb(rb) {}

void GoFromPitstopState::OnEnter() {
  if (_rb) {
    _rb->SetIsKinematic(true);
    _rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  }
  if (!_pathFollowerController) return;
  _defaultSpeed = _pathFollowerController->CurrentDefaultSpeed();
  // A default of 20 becomes 10, and a GainDefaultSpeed during this state would ease toward 10.
  _slowSpeed = _defaultSpeed * 0.5f;
  // Only the cruising speed drops; the speed the car is easing toward stays as it was.
  _pathFollowerController->SetDefaultSpeed(_slowSpeed);
}

void GoFromPitstopState::Tick() {
  // The path follower goes first, so steering works from this tick's place on the path.
  if (_pathFollowerController) _pathFollowerController->Tick();
  if (_horizontalCarAiController) {
    _horizontalCarAiController->HandleMovement(1.0f);
    _horizontalCarAiController->AvoidEnemies(1.0f);
  }
}

void GoFromPitstopState::OnExit() {
  if (_rb) {
    _rb->SetIsKinematic(false);
    Extensions::SetConstraints(_rb);
  }
  if (_pathFollowerController) _pathFollowerController->SetDefaultSpeed(_defaultSpeed);
}

// Without a controller there is no lane to leave.
bool GoFromPitstopState::LeftPitstop() const {
  return !_horizontalCarAiController || _horizontalCarAiController->LeftPitstop();
}
