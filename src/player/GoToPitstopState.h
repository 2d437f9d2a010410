#pragma once
// The last half second in the pit lane: steering locked, the body frozen, a quick stop,
// then the hand-over to the pit stop.
#include "core/IState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "race/PathFollowerController.h"

class CarPlayer;
class HorizontalCarPlayerController;

class GoToPitstopState final : public IState {
 public:
  GoToPitstopState(HorizontalCarPlayerController* controller,
                   PathFollowerController* pathFollowerController, CarPlayer* player,
                   Rigidbody* rb);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override;

 private:
  HorizontalCarPlayerController* _controller;
  PathFollowerController* _pathFollowerController;
  CarPlayer* _player;
  Ref<Rigidbody> _rb;
  float _t = 0.5f;            // seconds in the pit lane before the hand-over
  float _stateStartTime = 0;  // game time at entry, seconds
};
