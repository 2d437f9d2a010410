/*
 * Describes the shadow's colour and offset for content, and limits each colour channel set from
 * code to 0..1.
 */
#include "platform/ui/Shadow.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void Shadow::Describe(TypeInfo<Shadow>& t) {
  t.Field("_effectColor", &Shadow::_effectColor);
  t.Field("_effectDistance", &Shadow::_effectDistance);
}

template struct RegisteredType<Shadow>;

void Shadow::SetEffectColor(Color c) {
  _effectColor = {Clamped(c.r), Clamped(c.g), Clamped(c.b), Clamped(c.a)};
}
