#pragma once
// The colours of an upgrade button's texts and shadows, enabled and disabled.
#include "platform/content/Asset.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"

class UIColors : public Asset {
 public:
  static void Describe(TypeInfo<UIColors>& t);

  Color EnabledTextColor;
  Color DisabledTextColor;
  Color EnabledTextShadowColor;
  Color DisabledTextShadowColor;
  Color EnabledCountTextColor;
  Color DisabledCountTextColor;
  Color EnabledCountShadowColor;
  Color DisabledCountShadowColor;
};
