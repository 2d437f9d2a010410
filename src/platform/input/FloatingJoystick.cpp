#include "platform/input/FloatingJoystick.h"

#include <cmath>

float FloatingJoystick::RadiusPixels() const { return _radius * Input::ScreenSize().x; }

Vec2 FloatingJoystick::KnobPosition() const { return _centre + _direction * RadiusPixels(); }

void FloatingJoystick::OnPress(Vec2 position) {
  _centre = position;
  _direction = Vec2(0.0f);
  if (_background) _background->SetActive(true);
}

void FloatingJoystick::OnHold(Vec2 position) {
  const float radius = RadiusPixels();
  if (radius <= 0.0f) {
    _direction = Vec2(0.0f);
    return;
  }
  Vec2 d = (position - _centre) / radius;
  const float magnitude = glm::length(d);
  if (magnitude > 1.0f) d /= magnitude;
  _direction = magnitude < _deadZone ? Vec2(0.0f) : d;
}

void FloatingJoystick::OnRelease() {
  _direction = Vec2(0.0f);
  if (_background) _background->SetActive(false);
}

void FloatingJoystick::AfterPointers() {
  if (!_horizontalAxis.empty()) Input::FeedControlAxis(_horizontalAxis, _direction.x);
  if (!_verticalAxis.empty()) Input::FeedControlAxis(_verticalAxis, _direction.y);
}

void FloatingJoystick::Describe(TypeInfo<FloatingJoystick>& t) {
  DescribeArea(t);
  t.Field("_radius", &FloatingJoystick::_radius);
  t.Field("_deadZone", &FloatingJoystick::_deadZone);
  t.Field("_horizontalAxis", &FloatingJoystick::_horizontalAxis);
  t.Field("_verticalAxis", &FloatingJoystick::_verticalAxis);
  t.Field("_background", &FloatingJoystick::_background);
}
