#pragma once
// Advances every running tween once a frame, after routines and before LateUpdate,
// on the scaled frame clock (or real time for tweens that ask for it).
#include <vector>

#include "platform/scene/Runtime.h"
#include "platform/tween/Tween.h"

class TweenSystem : public RuntimeSystem {
 public:
  static TweenSystem& Get();

  /// Takes a tween into the running list (Tween::Start does this).
  void Add(const TweenHandle& tween);
  /// Kills every running tween without completing it.
  void KillAll();
  /// Tweens in the running list.
  size_t Count() const { return _tweens.size(); }

  void Animate() override;

 private:
  std::vector<TweenHandle> _tweens;
};
