#include "ai/EnemyStayOnPitstopState.h"

#include "ai/CarAIHealth.h"
#include "core/Extensions.h"
#include "platform/time/Time.h"

EnemyStayOnPitstopState::EnemyStayOnPitstopState(float pitStopDuration, Rigidbody* rb,
                                                 CarAIHealth* carAIHealth)
    : _pitStopDuration(pitStopDuration), _rb(rb), _carAIHealth(carAIHealth) {}

void EnemyStayOnPitstopState::OnEnter() { _stateStartTime = static_cast<float>(Time::GameTime()); }

// The path follower is not advanced: the car stands in its box.
void EnemyStayOnPitstopState::Tick() {
  if (!_rb) return;
  _rb->SetVelocity(Vec3(0.0f));
  _rb->SetAngularVelocity(Vec3(0.0f));
}

void EnemyStayOnPitstopState::OnExit() {
  if (_rb) {
    Extensions::SetConstraints(_rb.Get());
    _rb->SetIsKinematic(true);
  }
  if (!_carAIHealth) return;
  _carAIHealth->MaxStats();
  // Lifts an empty-tank crawl now, before the way out takes the cruising speed it will
  // restore: otherwise a car that ran dry would crawl for the rest of the race.
  _carAIHealth->CalculateGas(0.0f);
}

bool EnemyStayOnPitstopState::PistopStateIsOver() const {
  return _stateStartTime + _pitStopDuration < static_cast<float>(Time::GameTime());
}
