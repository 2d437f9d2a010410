/*
 * Showing the object projects the player's position to the screen, adds the offset and starts a
 * timed routine that deactivates the object again.
 */
#include "pitstop/RepairmentDone.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

void RepairmentDone::Describe(TypeInfo<RepairmentDone>& t) {
  t.Field("_player", &RepairmentDone::_player);
  t.Field("_offset", &RepairmentDone::_offset);
  t.Field("_cam", &RepairmentDone::_cam);
}

template struct RegisteredType<RepairmentDone>;

void RepairmentDone::OnEnable() {
  auto* rect = GetComponent<RectTransform>();
  // With a reference missing the marker keeps its old position, but the routine below still hides
  // it.
  if (_cam && _player && rect) {
    const Vec3 screen = _cam->WorldToScreenPoint(_player->transform()->Position());
    rect->SetScreenPosition(Vec2(screen.x, screen.y) + _offset);
  }
  StartRoutine(HideAfterShowTime());
}

// A marker hidden early must not hide itself again when it is next shown.
void RepairmentDone::OnDisable() { StopAllRoutines(); }

Routine RepairmentDone::HideAfterShowTime() {
  co_await Wait(ShowTime);
  // Hiding the object leads to OnDisable, which stops this routine, so this stays the last step.
  gameObject()->SetActive(false);
}
