#pragma once
// Base of everything the interface draws (images, text): a colour and whether the
// pointer can hit it. Its rectangle is the RectTransform on the same object.
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

class RectTransform;

class Graphic : public Behaviour {
 public:
  /// The tint; each channel 0..1.
  Color GetColor() const { return _color; }
  /// Channels are clamped to 0..1.
  void SetColor(Color c);
  float Alpha() const { return _color.a; }
  /// Clamped to 0..1.
  void SetAlpha(float a) { _color.a = Clamped(a); }
  /// Whether the pointer hits it (and so stops at it).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }
  /// The RectTransform on the same object, or nullptr.
  RectTransform* Rect() const;

 protected:
  template <class T>
  static void DescribeGraphic(TypeInfo<T>& t) {
    t.Field("_color", &Graphic::_color);
    t.Field("_raycastTarget", &Graphic::_raycastTarget);
  }
  Color _color;
  bool _raycastTarget = true;
};
