/*
 * Turns a horizontal drag into a value from -1 to 1 measured from the press point, and offers it
 * to the named input axis after the pointers are handled.
 */
#include "platform/input/AxisDragControl.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

#include <cmath>

void AxisDragControl::OnPress(Vec2 position) {
  _origin = position;
  _value = 0.0f;
}

void AxisDragControl::OnHold(Vec2 position) {
  const float full = _fullDeflection * Input::ScreenSize().x;
  if (full <= 0.0f) {
    _value = 0.0f;
    return;
  }
  // With a 1000 pixel wide screen and the default 0.25, a 125 pixel drag gives 0.5; a dead zone of
  // 0.2 then makes it 0.3 / 0.8 = 0.375.
  const float raw = Clamp((position.x - _origin.x) / full * _sensitivity, -1.0f, 1.0f);
  // The 0.99 cap keeps the divisor 1 - dead above zero.
  const float dead = Clamp(_deadZone, 0.0f, 0.99f);
  const float magnitude = std::fabs(raw);
  // Past the dead zone the value starts again from 0, so it never jumps.
  _value = magnitude <= dead ? 0.0f : std::copysign((magnitude - dead) / (1.0f - dead), raw);
}

void AxisDragControl::OnRelease() { _value = 0.0f; }

void AxisDragControl::AfterPointers() {
  if (!_axisName.empty()) Input::FeedControlAxis(_axisName, _value);
}

void AxisDragControl::Describe(TypeInfo<AxisDragControl>& t) {
  DescribeArea(t);
  t.Field("_axisName", &AxisDragControl::_axisName);
  t.Field("_fullDeflection", &AxisDragControl::_fullDeflection);
  t.Field("_sensitivity", &AxisDragControl::_sensitivity);
  t.Field("_deadZone", &AxisDragControl::_deadZone);
}

template struct RegisteredType<AxisDragControl>;
