#pragma once
// The player car's short hit reaction: the car slows to three quarters of its cruising
// speed, blinks, and physics spins the body away from the hit for just over 0.3 s.
#include "core/IInputController.h"
#include "core/IState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"

class CarPlayer;
class FollowLerp;
class HitFlasher;

class PlayerHitState final : public IState {
 public:
  /// `flasher` may be null.
  PlayerHitState(CarPlayer* carPlayer, IInputController* inputController,
                 PathFollowerController* pathFollowerController, float hitSpeed,
                 HitFlasher* flasher, Rigidbody* rb, FollowLerp* camFollower);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

  bool IsHitTimeOver() const;

 private:
  CarPlayer* _carPlayer;
  IInputController* _inputController;
  PathFollowerController* _pathFollowerController;
  Ref<HitFlasher> _flasher;
  Ref<Rigidbody> _rb;
  Ref<FollowLerp> _camFollower;
  float _hitSpeed;            // units per second during the reaction
  float _hitDuration = 0.3f;  // seconds
  float _hitTime = 0;         // game time at entry, seconds
};
