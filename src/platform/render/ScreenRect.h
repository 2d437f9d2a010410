#pragma once
// Rectangles of the interface layer, in screen pixels.
#include "platform/math/Math.h"

/// A rectangle in pixels, origin at the top-left of the screen, y pointing down.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
};
