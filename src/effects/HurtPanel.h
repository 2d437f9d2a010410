#pragma once
// The red flash over the race when the player's car is hit: plays its animator's "Hurt"
// state from the start each time.
#include <string>

#include "core/IHurtPanel.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class HurtPanel : public Behaviour, public IHurtPanel {
 public:
  void PlayHurtAnim() override;

  void Awake() override;

  static void Describe(TypeInfo<HurtPanel>& t);

 private:
  Ref<Animator> _anim;  // on the same object, may be absent
  std::string _hurt;    // the state to play
};
