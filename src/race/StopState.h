#pragma once
// Standing at the start and after the finish: the car rolls to a halt on the path.
#include "core/IState.h"
#include "race/PathFollowerController.h"

class StopState final : public IState {
 public:
  explicit StopState(PathFollowerController* pathFollowerController);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override {}

 private:
  PathFollowerController* _pathFollowerController;
};
