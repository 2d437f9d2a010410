#pragma once
// An on-screen joystick that appears where the finger goes down: the direction from
// that point to the finger (y up the screen), magnitude at most 1, zero on release.
// Optionally it draws itself: a base shown at the press point, sized to the stick's
// reach, and a knob under the finger kept within that reach; both hidden when not held.
#include <string>

#include "platform/input/PointerControl.h"

class RectTransform;

class FloatingJoystick : public PointerControl {
 public:
  /// The stick's deflection; (0, 0) when not held.
  Vec2 Direction() const { return _direction; }
  float Horizontal() const { return _direction.x; }
  float Vertical() const { return _direction.y; }
  /// Where the stick's base appeared and where its knob is drawn (the finger, kept
  /// within the radius of the base), in pixels.
  Vec2 Centre() const { return _centre; }
  Vec2 KnobPosition() const { return _centre + _knobOffset; }
  /// The drag in pixels that gives full deflection.
  float RadiusPixels() const;

  static void Describe(TypeInfo<FloatingJoystick>& t);

  void OnEnable() override;

 protected:
  void OnPress(Vec2 position) override;
  void OnHold(Vec2 position) override;
  void OnRelease() override;
  void AfterPointers() override;

 private:
  float _radius = 0.1f;         // drag for full deflection, fraction of screen width
  float _deadZone = 0.0f;       // magnitude below which the stick reads 0
  std::string _horizontalAxis;  // axes to feed as well ("" for none)
  std::string _verticalAxis;
  Ref<RectTransform> _background;  // base: shown at the press point while held
  Ref<RectTransform> _handle;      // knob: shown under the finger while held
  Vec2 _centre{0.0f};
  Vec2 _knobOffset{0.0f};  // pixels from the centre, at most the radius
  Vec2 _direction{0.0f};

  void ShowVisuals(bool shown);
  void PlaceVisuals();
};
