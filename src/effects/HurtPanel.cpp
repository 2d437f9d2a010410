/*
 * Looks up the animator and the state name on waking and plays that state on request; a call
 * before Awake finds no animator and does nothing.
 */
#include "effects/HurtPanel.h"

#include "core/StringContainer.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"

void HurtPanel::Describe(TypeInfo<HurtPanel>& t) {
  t.Method("PlayHurtAnim", &HurtPanel::PlayHurtAnim);
}

template struct RegisteredType<HurtPanel>;

void HurtPanel::Awake() {
  _anim = GetComponent<Animator>();
  _hurt = StringContainer::HurtAnimation;
}

void HurtPanel::PlayHurtAnim() {
  if (_anim) _anim->Play(_hurt);
}
