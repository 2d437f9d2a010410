#include "platform/input/FloatingJoystick.h"

#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

float FloatingJoystick::RadiusPixels() const { return _radius * Input::ScreenSize().x; }

void FloatingJoystick::OnEnable() {
  PointerControl::OnEnable();
  // Nothing is drawn until a finger goes down.
  if (!IsPressed()) ShowVisuals(false);
}

void FloatingJoystick::ShowVisuals(bool shown) {
  if (_background) _background->gameObject()->SetActive(shown);
  if (_handle) _handle->gameObject()->SetActive(shown);
}

// The base goes to the press point, sized so its rim is the full-deflection drag on any
// screen; the knob goes to the finger, clamped to that rim. The base first: the knob
// may be its child and so lie in its frame.
void FloatingJoystick::PlaceVisuals() {
  if (RectTransform* base = _background.Get()) {
    const RectTransform::Frame f = base->ComputeFrame();
    if (f.scale.x > 0.0f && f.scale.y > 0.0f) {
      const Vec2 stretch = base->Size() - base->SizeDelta();  // the anchors' share
      base->SetSizeDelta(Vec2(2.0f * RadiusPixels()) / f.scale - stretch);
    }
    base->SetScreenPosition(_centre);
  }
  if (RectTransform* knob = _handle.Get()) knob->SetScreenPosition(KnobPosition());
}

void FloatingJoystick::OnPress(Vec2 position) {
  _centre = position;
  _knobOffset = Vec2(0.0f);
  _direction = Vec2(0.0f);
  ShowVisuals(true);
  PlaceVisuals();
}

void FloatingJoystick::OnHold(Vec2 position) {
  const float radius = RadiusPixels();
  if (radius <= 0.0f) {
    _direction = Vec2(0.0f);
    _knobOffset = Vec2(0.0f);
    PlaceVisuals();
    return;
  }
  Vec2 d = (position - _centre) / radius;
  const float magnitude = glm::length(d);
  if (magnitude > 1.0f) d /= magnitude;
  _knobOffset = d * radius;  // the knob follows the finger even inside the dead zone
  _direction = magnitude < _deadZone ? Vec2(0.0f) : d;
  PlaceVisuals();
}

void FloatingJoystick::OnRelease() {
  _direction = Vec2(0.0f);
  _knobOffset = Vec2(0.0f);
  ShowVisuals(false);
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
  t.Field("_handle", &FloatingJoystick::_handle);
}

template struct RegisteredType<FloatingJoystick>;
