/*
 * Each tick reads the pit-lane traffic first, then advances along the path, then steers toward -1.
 * The traffic answer decides both whether the path advances and whether the lane is held.
 */
#include "ai/EnemyGoToPitstopState.h"

#include <utility>
#include "ai/HorizontalCarAIController.h"

#include "core/Extensions.h"

EnemyGoToPitstopState::EnemyGoToPitstopState(HorizontalCarAIController* horizontalCarAiController,
                                             Rigidbody* rb,
                                             PathFollowerController* pathFollowerController,
                                             std::function<PitLaneTraffic()> traffic)
    : _horizontalCarAiController(horizontalCarAiController),
      _pathFollowerController(pathFollowerController),
      _rb(rb),
      _traffic(std::move(traffic)) {}

void EnemyGoToPitstopState::OnEnter() {
  if (!_rb) return;
  _rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  _rb->SetIsKinematic(true);
}

void EnemyGoToPitstopState::Tick() {
  PitLaneTraffic traffic;
  // Outside the pit lane both flags keep their default of false, so the car neither waits nor
  // holds for traffic there.
  if (_traffic && _horizontalCarAiController && _horizontalCarAiController->IsInPitStopZone())
    traffic = _traffic();
  if (_pathFollowerController && !traffic.carAhead) _pathFollowerController->Tick();
  if (!_horizontalCarAiController) return;
  _horizontalCarAiController->HandleMovement(-1.0f);
  _horizontalCarAiController->AvoidEnemies(-1.0f);
  // Set after the side probes, so their result for this frame cannot replace it; the next tick's
  // HandleMovement obeys it.
  if (traffic.carAlongside) _horizontalCarAiController->HoldLane();
}

// The body stays kinematic: the pit box and the way out are driven, not pushed.
void EnemyGoToPitstopState::OnExit() {
  Extensions::SetConstraints(_rb.Get());
  // Clears a hold left by the last tick, which would otherwise carry over into later steering.
  if (_horizontalCarAiController) _horizontalCarAiController->StopCarOnSideCheck();
}

bool EnemyGoToPitstopState::ArrivedAtPitstop() const {
  return _horizontalCarAiController && _horizontalCarAiController->ArrivedAtPistop();
}
