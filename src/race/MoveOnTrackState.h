#pragma once
// Normal driving: the car cruises at its default speed and its controller steers.
#include "core/IInputController.h"
#include "core/IState.h"
#include "race/PathFollowerController.h"

class MoveOnTrackState final : public IState {
 public:
  MoveOnTrackState(IInputController* inputController,
                   PathFollowerController* pathFollowerController);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override {}

 private:
  IInputController* _inputController;
  PathFollowerController* _pathFollowerController;
};
