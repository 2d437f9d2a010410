#include "ai/EnemyGoToPitstopState.h"

#include <utility>
#include "ai/HorizontalCarAIController.h"

#include "core/Extensions.h"

EnemyGoToPitstopState::EnemyGoToPitstopState(HorizontalCarAIController* horizontalCarAiController,
                                             Rigidbody* rb,
                                             PathFollowerController* pathFollowerController,
                                             std::function<bool()> carAhead)
    : _horizontalCarAiController(horizontalCarAiController),
      _pathFollowerController(pathFollowerController),
      _rb(rb),
      _carAhead(std::move(carAhead)) {}

void EnemyGoToPitstopState::OnEnter() {
  if (!_rb) return;
  _rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  _rb->SetIsKinematic(true);
}

// Queued in the lane, the car still slides sideways into it but does not drive on.
void EnemyGoToPitstopState::Tick() {
  const bool queued = _carAhead && _horizontalCarAiController &&
                      _horizontalCarAiController->IsInPitStopZone() && _carAhead();
  if (_pathFollowerController && !queued) _pathFollowerController->Tick();
  if (!_horizontalCarAiController) return;
  _horizontalCarAiController->HandleMovement(-1.0f);
  _horizontalCarAiController->AvoidEnemies(-1.0f);
}

// The body stays kinematic: the pit box and the way out are driven, not pushed.
void EnemyGoToPitstopState::OnExit() {
  Extensions::SetConstraints(_rb.Get());
  if (_horizontalCarAiController) _horizontalCarAiController->StopCarOnSideCheck();
}

bool EnemyGoToPitstopState::ArrivedAtPitstop() const {
  return _horizontalCarAiController && _horizontalCarAiController->ArrivedAtPistop();
}
