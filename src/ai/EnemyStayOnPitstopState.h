#pragma once
// A computer car standing in its pit box for its pit-stop time; it leaves repaired.
#include "core/IState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"

class CarAIHealth;

class EnemyStayOnPitstopState final : public IState {
 public:
  /// `pitStopDuration` in seconds.
  EnemyStayOnPitstopState(float pitStopDuration, Rigidbody* rb, CarAIHealth* carAIHealth);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

  bool PistopStateIsOver() const;
  float PitStopDuration() const { return _pitStopDuration; }

 private:
  float _pitStopDuration;     // seconds
  float _stateStartTime = 0;  // game time at entry, seconds
  Ref<Rigidbody> _rb;
  Ref<CarAIHealth> _carAIHealth;
};
