#pragma once
// A thin driver over an animator, owned by the actor that animates through it; derived
// drivers add their per-frame work in Tick.
#include <string>

#include "platform/scene/Object.h"

class Animator;

class AnimatorController {
 public:
  explicit AnimatorController(Animator* animator);
  virtual ~AnimatorController() = 0;

  /// Per-frame work of a derived driver; nothing here.
  virtual void Tick();
  /// Makes the animator jump to the state of that name at once.
  virtual void PlayAnimation(const std::string& animName);
  /// Sets a boolean animator parameter.
  virtual void SetBool(const std::string& boolName, bool value);

 protected:
  Ref<Animator> _animator;
};
