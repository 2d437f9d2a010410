/*
 * Forwards calls to the animator, and does nothing when there is none.
 */
#include "core/AnimatorController.h"

#include "platform/animation/Animator.h"

AnimatorController::AnimatorController(Animator* animator) : _animator(animator) {}

// Pure virtual in the header, yet derived destructors call it, so it needs a body.
AnimatorController::~AnimatorController() = default;

void AnimatorController::Tick() {}

void AnimatorController::PlayAnimation(const std::string& animName) {
  if (_animator) _animator->Play(animName);
}

void AnimatorController::SetBool(const std::string& boolName, bool value) {
  if (_animator) _animator->SetBool(boolName, value);
}
