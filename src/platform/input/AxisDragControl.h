#pragma once
// An on-screen drag area that feeds a virtual axis: a drag to the right from where the
// finger went down reads positive, to the left negative, back to 0 on release.
#include <string>

#include "platform/input/PointerControl.h"

class AxisDragControl : public PointerControl {
 public:
  /// The value this control feeds, -1..1.
  float Value() const { return _value; }

  static void Describe(TypeInfo<AxisDragControl>& t);

 protected:
  void OnPress(Vec2 position) override;
  void OnHold(Vec2 position) override;
  void OnRelease() override;
  void AfterPointers() override;

 private:
  std::string _axisName = "Horizontal";
  float _fullDeflection = 0.25f;  // horizontal drag for a value of 1, fraction of screen width
  float _sensitivity = 1.0f;      // multiplies the drag before clamping
  float _deadZone = 0.0f;         // fraction of full deflection that still reads 0
  Vec2 _origin{0.0f};
  float _value = 0.0f;
};
