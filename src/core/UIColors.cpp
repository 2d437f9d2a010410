/*
 * Binds the eight colours to named fields so that they can be filled from asset data; there is no
 * other logic.
 */
#include "core/UIColors.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void UIColors::Describe(TypeInfo<UIColors>& t) {
  // Each string is the registered name of its field, separate from the member's own name, so
  // renaming a member does not change it.
  t.Field("EnabledTextColor", &UIColors::EnabledTextColor);
  t.Field("DisabledTextColor", &UIColors::DisabledTextColor);
  t.Field("EnabledTextShadowColor", &UIColors::EnabledTextShadowColor);
  t.Field("DisabledTextShadowColor", &UIColors::DisabledTextShadowColor);
  t.Field("EnabledCountTextColor", &UIColors::EnabledCountTextColor);
  t.Field("DisabledCountTextColor", &UIColors::DisabledCountTextColor);
  t.Field("EnabledCountShadowColor", &UIColors::EnabledCountShadowColor);
  t.Field("DisabledCountShadowColor", &UIColors::DisabledCountShadowColor);
}

template struct RegisteredType<UIColors>;
