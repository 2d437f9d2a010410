#pragma once
// Keeps the pit stop's joystick on the side of the screen the player chose: its area is
// the lower part of that side (wide enough to take the middle of the screen too), clear of
// the stopwatch and the pause control above; it follows the setting when it changes.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

class JoystickPlacement : public Behaviour {
 public:
  /// The share of the screen's width the area takes, from its side.
  static constexpr float Width = 0.6f;
  /// The share of the screen's height it takes, from the bottom.
  static constexpr float Height = 0.66f;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<JoystickPlacement>& t);

 private:
  void Place();

  Subscription _changed;
};
