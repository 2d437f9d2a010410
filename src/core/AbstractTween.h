#pragma once
// Base of components that animate through tweens: it keeps the tweens it started and
// stops them all, without completing, when it is disabled or destroyed.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

class AbstractTween : public Behaviour {
 public:
  void OnDestroy() override;
  void OnDisable() override;

 protected:
  AbstractTween() = default;
  /// Appends to _tweens (dropping entries that have already ended).
  void AddTween(TweenHandle tween);

  std::vector<TweenHandle> _tweens;

 private:
  void KillTweens();
};
