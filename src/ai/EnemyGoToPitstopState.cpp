/*
 * Steers a car into the pit lane while the path follower keeps moving it forward. Entry makes the
 * body kinematic, each tick steers toward -1 and then probes that side, and exit restores the
 * constraints and drops the side hold.
 */
#include "ai/EnemyGoToPitstopState.h"

#include "ai/HorizontalCarAIController.h"
#include "core/Extensions.h"

EnemyGoToPitstopState::EnemyGoToPitstopState(HorizontalCarAIController* horizontalCarAiController,
                                             Rigidbody* rb,
                                             PathFollowerController* pathFollowerController)
    : _horizontalCarAiController(horizontalCarAiController),
      _pathFollowerController(pathFollowerController),
      _rb(rb) {}

void EnemyGoToPitstopState::OnEnter() {
  if (!_rb) return;
  _rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  _rb->SetIsKinematic(true);
}

void EnemyGoToPitstopState::Tick() {
  if (_pathFollowerController) _pathFollowerController->Tick();
  if (!_horizontalCarAiController) return;
  // Uses the side flag left by the previous tick's probe, since AvoidEnemies refreshes it only
  // afterwards.
  _horizontalCarAiController->HandleMovement(-1.0f);
  _horizontalCarAiController->AvoidEnemies(-1.0f);
}

// The body stays kinematic: the pit box and the way out are driven, not pushed.
void EnemyGoToPitstopState::OnExit() {
  Extensions::SetConstraints(_rb.Get());
  // A flag left set would hold the car in its lane at the next directed move.
  if (_horizontalCarAiController) _horizontalCarAiController->StopCarOnSideCheck();
}

bool EnemyGoToPitstopState::ArrivedAtPitstop() const {
  return _horizontalCarAiController && _horizontalCarAiController->ArrivedAtPistop();
}
