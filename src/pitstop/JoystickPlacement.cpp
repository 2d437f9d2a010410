/*
 * Lays out the joystick's area through its anchors, once on enabling and again at each settings
 * change.
 */
#include "pitstop/JoystickPlacement.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "progress/GameSettings.h"

void JoystickPlacement::Describe(TypeInfo<JoystickPlacement>&) {}

void JoystickPlacement::OnEnable() {
  _changed = GameSettings::Changed.Subscribe([this] { Place(); });
  Place();
}

template struct RegisteredType<JoystickPlacement>;

void JoystickPlacement::OnDisable() { _changed.Reset(); }

void JoystickPlacement::Place() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const bool left = GameSettings::Joystick() == JoystickSide::Left;
  // With Width at 0.6, the left area spans 0 to 0.6 of the parent and the right one 0.4 to 1.
  rect->SetAnchorMin(Vec2(left ? 0.0f : 1.0f - Width, 0.0f));
  rect->SetAnchorMax(Vec2(left ? Width : 1.0f, Height));
  // Zero size delta and offset make the rectangle match its anchors exactly.
  rect->SetSizeDelta(Vec2(0.0f));
  rect->SetAnchoredPosition(Vec2(0.0f));
}
