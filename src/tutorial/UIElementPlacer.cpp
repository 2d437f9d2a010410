/*
 * Keeps an interface element at a scene object's screen position plus an offset, placing it at
 * once when a target is set and again in each LateUpdate.
 */
#include "tutorial/UIElementPlacer.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

void UIElementPlacer::Describe(TypeInfo<UIElementPlacer>& t) {
  t.Field("_cam", &UIElementPlacer::_cam);
  t.Field("_offset", &UIElementPlacer::_offset);
}

template struct RegisteredType<UIElementPlacer>;

void UIElementPlacer::PlaceOverObject(GameObject* target, GameObject* subject) {
  // Without a camera the earlier target and subject stay as they were.
  if (!_cam) return;
  _transformToPointAt = target;
  _subject = subject;
  Place();
}

// The target may move (the car drives in), so the finger follows it after all updates.
void UIElementPlacer::LateUpdate() {
  if (_transformToPointAt && _cam) Place();
}

// Uses the camera unchecked, so callers must test it first.
void UIElementPlacer::Place() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect || !_transformToPointAt) return;
  const Vec3 screen = _cam->WorldToScreenPoint(_transformToPointAt->transform()->Position());
  rect->SetScreenPosition(Vec2(screen.x, screen.y) + _offset);
}
