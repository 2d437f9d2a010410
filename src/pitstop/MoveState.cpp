/*
 * Starts the clip once on entry and moves on each tick, skipping whichever helper is null.
 */
#include "pitstop/MoveState.h"

// Both pointers are borrowed, so their objects must outlive the state.
MoveState::MoveState(IInputController* controller, AnimatorController* animatorController,
                     std::string animationName)
    : _controller(controller),
      _animatorController(animatorController),
      _animationName(std::move(animationName)) {}

void MoveState::OnEnter() {
  if (_animatorController) _animatorController->PlayAnimation(_animationName);
}

void MoveState::Tick() {
  if (_controller) _controller->HandleMovement();
}
