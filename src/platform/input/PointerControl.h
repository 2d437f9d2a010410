#pragma once
// Base of the on-screen controls: a screen area that captures one pointer action
// starting inside it, unless an interface element of another object lies on top there.
// The area is the object's RectTransform when it has one, else a share of the screen.
// The input service hands the controls each frame's pointers.
#include <cstdint>

#include "platform/content/TypeInfoFwd.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"

class PointerControl : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  /// Called by the input service once per frame with the latched pointers.
  void ProcessPointers(const std::vector<Pointer>& pointers);
  /// True while a pointer that went down inside the area is held.
  bool IsPressed() const { return _captured; }
  /// The area in screen pixels (bottom-left origin, y up).
  Vec2 AreaMin() const;
  Vec2 AreaMax() const;
  bool AreaContains(Vec2 position) const;

  /// Adds the area fields to a derived control's description.
  template <class T>
  static void DescribeArea(TypeInfo<T>& t) {
    t.Field("_areaMin", &PointerControl::_areaMin);
    t.Field("_areaMax", &PointerControl::_areaMax);
  }

 protected:
  /// The captured pointer went down at `position`.
  virtual void OnPress(Vec2 position) = 0;
  /// The captured pointer is held at `position` this frame.
  virtual void OnHold(Vec2 position) = 0;
  /// The captured pointer went up, was cancelled or the control was disabled.
  virtual void OnRelease() = 0;
  /// Each frame after the pointer work, to feed axes.
  virtual void AfterPointers() {}

  // Without a RectTransform: the area as shares of the screen (0..1 from the bottom-left).
  Vec2 _areaMin{0.0f, 0.0f};
  Vec2 _areaMax{1.0f, 1.0f};

 private:
  void Release();
  bool _captured = false;
  int64_t _pointerId = 0;
};
