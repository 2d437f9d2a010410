#pragma once
// The four-step bar of a skill: a quarter per level.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIImage.h"

class SkillProgressBar : public Behaviour {
 public:
  void OnSkillUpdated(int level) {
    // Level 3 gives 0.75; with no image wired the level is dropped.
    if (_fillBar) _fillBar->SetFillAmount(static_cast<float>(level) * 0.25f);
  }

  static void Describe(TypeInfo<SkillProgressBar>& t);

 private:
  Ref<UIImage> _fillBar;
};
