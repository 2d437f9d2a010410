#pragma once
// Walking: plays its clip on entering, then hands each frame to the input controller.
#include <string>

#include "core/AnimatorController.h"
#include "core/IInputController.h"
#include "core/IState.h"

class MoveState : public IState {
 public:
  MoveState(IInputController* controller, AnimatorController* animatorController,
            std::string animationName);

  void OnEnter() override;
  void Tick() override;
  void OnExit() override {}

 private:
  IInputController* _controller;
  AnimatorController* _animatorController;
  std::string _animationName;
};
