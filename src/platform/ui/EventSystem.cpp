/*
 * Routes pointer phases to interface elements, keeping one press record per pointer id. Pointer
 * hands each phase to the current system's Dispatch, where Down searches the drawn graphics from
 * the top and remembers the handler found on the hit object or its ancestors. Drags and the up
 * then go to that handler wherever the pointer is, and Release adds a click only if the up lands
 * on it again. Move, Up and Cancel do nothing for an id without a Down.
 */
#include "platform/ui/EventSystem.h"

#include "platform/content/RegisteredType.h"
#include "platform/scene/Find.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace {
Ref<EventSystem> s_current;

// The first enabled handler on the hit object or its parents: a disabled one lets
// the event pass on up.
Component* HandlerFor(Graphic* hit) {
  if (!hit) return nullptr;
  for (Transform* t = hit->transform(); t; t = t->Parent()) {
    for (IPointerHandler* h : t->gameObject()->GetComponents<IPointerHandler>()) {
      auto* b = dynamic_cast<Behaviour*>(h);
      if (b && b->IsAlive() && b->IsActiveAndEnabled()) return b;
    }
  }
  return nullptr;
}

// Checks the remembered element again at each use, since it may have been disabled after the
// press; an empty reference casts to null and is refused as well.
IPointerHandler* AsHandler(const Ref<Component>& c) {
  Component* p = c.Get();
  auto* b = dynamic_cast<Behaviour*>(p);
  if (!b || !b->IsActiveAndEnabled()) return nullptr;
  return dynamic_cast<IPointerHandler*>(p);
}
}  // namespace

bool EventSystem::AnswersPointer(Vec2 screenPos) { return HandlerFor(RaycastTop(screenPos)); }

EventSystem* EventSystem::Current() {
  EventSystem* c = s_current.Get();
  if (c && c->IsActiveAndEnabled()) return c;
  s_current = FindObjectOfType<EventSystem>();
  c = s_current.Get();
  return (c && c->IsActiveAndEnabled()) ? c : nullptr;
}

void EventSystem::Pointer(PointerPhase phase, Vec2 screenPos, int pointerId) {
  if (EventSystem* es = Current()) es->Dispatch(phase, screenPos, pointerId);
}

Graphic* EventSystem::RaycastTop(Vec2 screenPos) {
  const std::vector<Graphic*> order = Canvas::DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    if (!g->RaycastTarget()) continue;
    // The topmost raycast target containing the point takes the hit even if no handler answers for
    // it, so it blocks whatever lies beneath.
    if (RectTransform* r = g->Rect(); r && r->Contains(screenPos)) return g;
  }
  return nullptr;
}

void EventSystem::Dispatch(PointerPhase phase, Vec2 screenPos, int pointerId) {
  switch (phase) {
    case PointerPhase::Down: {
      if (_pointers.count(pointerId)) Release(pointerId, screenPos, false);  // a lost Up
      PointerState& s = _pointers[pointerId];
      s.pressPosition = s.lastPosition = screenPos;
      s.pressed = HandlerFor(RaycastTop(screenPos));
      if (IPointerHandler* h = AsHandler(s.pressed))
        h->OnPointerDown({pointerId, screenPos, screenPos, Vec2(0.0f)});
      break;
    }
    case PointerPhase::Move: {
      auto it = _pointers.find(pointerId);
      if (it == _pointers.end()) return;  // hovering is not reported
      PointerState& s = it->second;
      const Vec2 delta = screenPos - s.lastPosition;
      s.lastPosition = screenPos;
      if (delta == Vec2(0.0f)) return;
      if (IPointerHandler* h = AsHandler(s.pressed))
        h->OnPointerDrag({pointerId, screenPos, s.pressPosition, delta});
      break;
    }
    case PointerPhase::Up:
      Release(pointerId, screenPos, true);
      break;
    case PointerPhase::Cancel:
      Release(pointerId, screenPos, false);
      break;
  }
}

void EventSystem::Release(int pointerId, Vec2 screenPos, bool click) {
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) return;
  // Copied and erased before any callback runs, so a handler that disables this system finds the
  // pointer already released and gets no second up.
  const PointerState s = it->second;
  _pointers.erase(it);
  const PointerEventData data{pointerId, screenPos, s.pressPosition, screenPos - s.lastPosition};
  if (IPointerHandler* h = AsHandler(s.pressed)) h->OnPointerUp(data);
  // The up handler may have disabled or destroyed the element: look again.
  if (!click || !s.pressed) return;
  // Comparing handlers instead of graphics lets the up land on another child of the same button
  // and still click, while sliding onto a different button does not.
  if (HandlerFor(RaycastTop(screenPos)) != s.pressed.Get()) return;
  if (IPointerHandler* h = AsHandler(s.pressed)) h->OnPointerClick(data);
}

void EventSystem::OnDisable() {
  // Held pointers are lost: their elements hear an up, and no click follows.
  const auto ids = _pointers;
  // Release erases from _pointers, so the loop runs over a copy; passing the last position gives
  // the up a zero delta.
  for (const auto& [id, s] : ids) Release(id, s.lastPosition, false);
  _pointers.clear();
}

template struct RegisteredType<EventSystem>;
