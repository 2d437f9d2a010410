#pragma once
// The animation service: advances every enabled animator once a frame, after routines.
#include <vector>

#include "platform/scene/Runtime.h"

class Animator;

class AnimatorSystem : public RuntimeSystem {
 public:
  static AnimatorSystem& Service();
  void Animate() override;

  static void Add(Animator* animator);
  static void Remove(Animator* animator);

 private:
  std::vector<Animator*> _animators;
};
