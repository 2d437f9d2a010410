/*
 * Lays out interface rectangles by recursion. ComputeFrame asks ParentFrame for the space above,
 * which calls ComputeFrame on the parent rectangle until a canvas or the bare screen ends the
 * climb. The other queries are derived from that frame, and nothing is cached, so a changed anchor
 * or parent shows at the next call. SetScreenPosition runs the same mapping backwards.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

void RectTransform::Describe(TypeInfo<RectTransform>& t) {
  t.Field("_anchorMin", &RectTransform::_anchorMin);
  t.Field("_anchorMax", &RectTransform::_anchorMax);
  t.Field("_pivot", &RectTransform::_pivot);
  t.Field("_anchoredPosition", &RectTransform::_anchoredPosition);
  t.Field("_sizeDelta", &RectTransform::_sizeDelta);
}

template struct RegisteredType<RectTransform>;

namespace {
// The rectangle above `t` in the layout: the nearest ancestor with a RectTransform or
// a Canvas. Plain objects in between are passed through.
Component* LayoutParent(const Transform* t) {
  // The Canvas is asked for first, so an object carrying both components counts as a canvas and
  // its anchors are not used.
  for (Transform* p = t->Parent(); p; p = p->Parent()) {
    if (auto* c = p->gameObject()->GetComponent<Canvas>()) return c;
    if (auto* r = p->gameObject()->GetComponent<RectTransform>()) return r;
  }
  return nullptr;
}
}  // namespace

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  // The walk includes the own object and goes on to the top, so of nested canvases the outermost
  // wins, while LayoutParent stops at the nearest.
  for (Transform* p = transform(); p; p = p->Parent())
    if (auto* c = p->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

// The frame of the parent's space, and the parent's lower-left corner in it.
RectTransform::Frame RectTransform::ParentFrame(Vec2& parentMin) const {
  Component* parent = gameObject()->GetComponent<Canvas>() ? nullptr : LayoutParent(transform());
  if (auto* r = dynamic_cast<RectTransform*>(parent)) {
    Frame f = r->ComputeFrame();
    // Local space has its origin at the pivot: a parent 200 wide with pivot 0.5 has its left edge
    // at -100.
    parentMin = -f.pivot * f.size;
    return f;
  }
  // A canvas (or the bare screen): its space starts at the screen's lower-left corner.
  Frame f;
  auto* canvas = dynamic_cast<Canvas*>(parent);
  if (!canvas) canvas = gameObject()->GetComponent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  f.scale = Vec2(scale);
  // Pixels become canvas units: 1920 pixels at scale 2 are 960 units.
  f.size = Canvas::ScreenSize() / scale;
  parentMin = Vec2(0.0f);
  return f;
}

Vec2 RectTransform::Size() const { return ComputeFrame().size; }

RectTransform::Frame RectTransform::ComputeFrame() const {
  Vec2 parentMin;
  const Frame parent = ParentFrame(parentMin);
  Frame f;
  if (gameObject()->GetComponent<Canvas>()) {
    // A canvas's own rectangle is the whole screen.
    f = parent;
    f.pivot = Vec2(0.0f);
    return f;
  }
  // With anchors 0.25 and 0.75, a parent 800 wide and a delta of 20, the width is 0.5 * 800 + 20 =
  // 420.
  f.size = (_anchorMax - _anchorMin) * parent.size + _sizeDelta;
  const Vec2 anchorPoint =
      parentMin + (_anchorMin + (_anchorMax - _anchorMin) * _pivot) * parent.size;
  const Vec3 s = transform()->LocalScale();
  f.origin = parent.origin + parent.scale * (anchorPoint + _anchoredPosition);
  f.scale = parent.scale * Vec2(s.x, s.y);
  f.pivot = _pivot;
  return f;
}

UIRect RectTransform::ScreenRectangle() const {
  const Frame f = ComputeFrame();
  // A negative local scale swaps the corners, so they are sorted before they are returned.
  const Vec2 a = f.origin + f.scale * (-f.pivot * f.size);
  const Vec2 b = f.origin + f.scale * ((Vec2(1.0f) - f.pivot) * f.size);
  return {glm::min(a, b), glm::max(a, b)};
}

ScreenRect RectTransform::DrawRect() const {
  const UIRect r = ScreenRectangle();
  // The top edge is measured down from the screen's top: max.y 1000 on a screen 1080 high gives
  // 80.
  return {r.min.x, Canvas::ScreenHeight() - r.max.y, r.max.x - r.min.x, r.max.y - r.min.y};
}

Vec2 RectTransform::ScreenPosition() const { return ComputeFrame().origin; }

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
  Vec2 parentMin;
  const Frame parent = ParentFrame(parentMin);
  if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;  // a collapsed parent
  // Must stay the same formula as in ComputeFrame, or the pivot would miss the requested point.
  const Vec2 anchorPoint =
      parentMin + (_anchorMin + (_anchorMax - _anchorMin) * _pivot) * parent.size;
  _anchoredPosition = (screenPoint - parent.origin) / parent.scale - anchorPoint;
}
