#pragma once
// The interface rectangle of an object, beside its Transform: anchors in the parent's
// rectangle, a pivot, the anchored position of the pivot and the size delta, in canvas
// units with y up. The nearest Canvas above it spans the screen; the Transform's local
// scale scales the rectangle about its pivot (rotation is left to the drawing).
//
// Screen points here are pixels from the bottom-left corner, y up (as WorldToScreen
// gives them and EventSystem::Pointer takes them); DrawRect() gives the renderer's
// top-left, y-down rectangle.
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/Component.h"

class Canvas;

/// An axis-aligned rectangle by its corners.
struct UIRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
};

class RectTransform : public Component {
 public:
  static void Describe(TypeInfo<RectTransform>& t);

  Vec2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vec2 v) { _anchorMin = Clamp01(v); }
  Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vec2 v) { _anchorMax = Clamp01(v); }
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 v) { _pivot = v; }
  Vec2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vec2 v) { _anchoredPosition = v; }
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 v) { _sizeDelta = v; }

  /// The size in canvas units: the anchors' share of the parent plus the size delta.
  Vec2 Size() const;
  /// The rectangle on screen, in pixels from the bottom-left, y up.
  UIRect ScreenRectangle() const;
  /// The same rectangle in the renderer's pixels: top-left origin, y down.
  ScreenRect DrawRect() const;
  /// Where the pivot lies on screen (bottom-left origin, y up).
  Vec2 ScreenPosition() const;
  /// Moves the pivot to a screen point by changing the anchored position.
  void SetScreenPosition(Vec2 screenPoint);
  /// Whether a screen point (bottom-left origin, y up) lies inside the rectangle.
  bool Contains(Vec2 screenPoint) const { return ScreenRectangle().Contains(screenPoint); }
  /// The canvas this rectangle is laid out in, or nullptr (then the screen, in pixels).
  Canvas* RootCanvas() const;

  /// How local canvas units map to the screen: screen = origin + scale * local.
  struct Frame {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    Vec2 size{0.0f};  ///< of the rectangle, canvas units
    Vec2 pivot{0.0f};
  };
  /// The frame of this rectangle's own space (origin at its pivot).
  Frame ComputeFrame() const;

 private:
  static Vec2 Clamp01(Vec2 v) { return glm::clamp(v, Vec2(0.0f), Vec2(1.0f)); }
  Frame ParentFrame(Vec2& parentMin) const;

  Vec2 _anchorMin{0.5f, 0.5f};         // fractions of the parent
  Vec2 _anchorMax{0.5f, 0.5f};         // fractions of the parent
  Vec2 _pivot{0.5f, 0.5f};             // fraction of the own rectangle
  Vec2 _anchoredPosition{0.0f, 0.0f};  // canvas units, pivot from the anchor point
  Vec2 _sizeDelta{100.0f, 100.0f};     // canvas units beyond the anchors' share
};
