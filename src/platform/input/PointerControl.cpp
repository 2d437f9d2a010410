/*
 * Captures one pointer that goes down inside the control's area and follows it until it ends,
 * calling the derived class's hooks on the way. Enabling registers the control with Input, whose
 * ProcessPointers calls then drive the capture state.
 */
#include "platform/input/PointerControl.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void PointerControl::OnEnable() { Input::AddControl(this); }

void PointerControl::OnDisable() {
  Input::RemoveControl(this);
  // Ends a held press, so the derived class gets its OnRelease even when disabled mid-drag.
  Release();
}

Vec2 PointerControl::AreaMin() const {
  if (const auto* rect = GetComponent<RectTransform>()) return rect->ScreenRectangle().min;
  return _areaMin * Input::ScreenSize();
}

Vec2 PointerControl::AreaMax() const {
  if (const auto* rect = GetComponent<RectTransform>()) return rect->ScreenRectangle().max;
  return _areaMax * Input::ScreenSize();
}

bool PointerControl::AreaContains(Vec2 p) const {
  const Vec2 lo = AreaMin(), hi = AreaMax();
  // Edges count as inside; the negated test also rejects not-a-number coordinates.
  if (!(p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y)) return false;
  // A button drawn over the control takes the press for itself.
  const Graphic* top = EventSystem::RaycastTop(p);
  return !top || top->transform()->IsChildOf(transform());
}

void PointerControl::ProcessPointers(const std::vector<Pointer>& pointers) {
  if (_captured) {
    const Pointer* mine = nullptr;
    for (const auto& p : pointers)
      if (p.id == _pointerId) mine = &p;
    if (!mine || mine->phase == TouchPhase::Ended || mine->phase == TouchPhase::Canceled ||
        mine->phase == TouchPhase::Began) {
      // Gone, lifted, or a new action that reuses the id: this one is over.
      Release();
    } else {
      OnHold(mine->position);
    }
  }
  // Not an else: a pointer released just above can be replaced by a new press in the same frame.
  if (!_captured) {
    for (const auto& p : pointers) {
      if (p.phase != TouchPhase::Began || !AreaContains(p.position)) continue;
      _captured = true;
      _pointerId = p.id;
      OnPress(p.position);
      break;
    }
  }
  AfterPointers();
}

void PointerControl::Release() {
  if (!_captured) return;
  // Cleared before the hook, so IsPressed() already reads false inside OnRelease.
  _captured = false;
  OnRelease();
}
