/*
 * Describes the image's fields after the shared Graphic ones and keeps fill, radius and colour in
 * range.
 */
#include "platform/ui/UIImage.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

#include <cmath>

void UIImage::Describe(TypeInfo<UIImage>& t) {
  DescribeGraphic(t);
  t.Field("_sprite", &UIImage::_sprite);
  t.Field("_type", &UIImage::_type);
  t.Field("_cornerRadius", &UIImage::_cornerRadius);
  t.Field("_fillMethod", &UIImage::_fillMethod);
  t.Field("_fillAmount", &UIImage::_fillAmount);
  t.Field("_fillFromEnd", &UIImage::_fillFromEnd);
}

template struct RegisteredType<UIImage>;

void UIImage::SetFillAmount(float amount) {
  // NaN is tested first because comparisons with it are false, which a clamp cannot rely on; 1.5
  // becomes 1.
  _fillAmount = std::isnan(amount) ? 0.0f : Clamped(amount);
}

// Authored values pass through the same clamps as code does.
void UIImage::Awake() {
  SetFillAmount(_fillAmount);
  SetCornerRadius(_cornerRadius);
  SetColor(_color);
}
