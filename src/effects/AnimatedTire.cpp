/*
 * Registers DisableTire by name; switching off the parent also takes this child and its siblings
 * out of the active hierarchy.
 */
#include "effects/AnimatedTire.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"

void AnimatedTire::Describe(TypeInfo<AnimatedTire>& t) {
  t.Method("DisableTire", &AnimatedTire::DisableTire);
}

template struct RegisteredType<AnimatedTire>;

void AnimatedTire::DisableTire() {
  Transform* parent = transform()->Parent();
  (parent ? parent->gameObject() : gameObject())->SetActive(false);
}
