/*
 * Keeps a list of animators and, on each Animate call, advances those that are active, on game
 * time or real time as each one asks.
 */
#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/time/Time.h"

AnimatorSystem& AnimatorSystem::Service() {
  static AnimatorSystem service;
  return service;
}

void AnimatorSystem::Animate() {
  // Clip events run game code, which may disable or destroy animators.
  std::vector<Ref<Animator>> animators(_animators.begin(), _animators.end());
  for (auto& a : animators) {
    if (!a || !a->IsActiveAndEnabled()) continue;
    a->Advance(a->UsesUnscaledTime() ? Time::UnpausedDeltaTime() : Time::DeltaTime());
  }
}

void AnimatorSystem::Add(Animator* animator) {
  auto& v = Service()._animators;
  // Adding twice has no effect, so no animator advances twice in one pass.
  if (std::find(v.begin(), v.end(), animator) == v.end()) v.push_back(animator);
}

// The list holds raw pointers and owns nothing, so an animator has to be removed before it is
// destroyed.
void AnimatorSystem::Remove(Animator* animator) {
  auto& v = Service()._animators;
  v.erase(std::remove(v.begin(), v.end(), animator), v.end());
}
