/*
 * Holds the time scale at 0 while enabled and polls for input in Update. Input deactivates the
 * object, and OnDisable sets the scale back to 1.
 */
#include "player/MovePanel.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void MovePanel::Describe(TypeInfo<MovePanel>&) {}

// The game stands still while the hint is read.
void MovePanel::OnEnable() { Time::SetTimeScale(0.0f); }

void MovePanel::OnDisable() { Time::SetTimeScale(1.0f); }

void MovePanel::Update() {
  // This relies on Update still running at time scale 0.
  if (InputReceived()) gameObject()->SetActive(false);
}

template struct RegisteredType<MovePanel>;

bool MovePanel::InputReceived() const {
  return Input::GetMouseButtonDown(0) || Input::TouchCount() > 0;
}
