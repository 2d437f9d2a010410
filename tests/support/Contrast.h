#pragma once
// Reading contrast of interface text (the WCAG ratio) against the images drawn below it,
// stacked over a black or a white world.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

inline float LinearChannel(float c) {
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline float Luminance(Vec3 c) {
  return 0.2126f * LinearChannel(c.r) + 0.7152f * LinearChannel(c.g) + 0.0722f * LinearChannel(c.b);
}

inline float ContrastRatio(Vec3 a, Vec3 b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// The lowest ratio between `text` and the backdrop at screen `point`, over both worlds and
/// with each fill under it drawn or not.
inline float LowestRatioAt(Vec2 point, const std::vector<UIImage*>& below, Vec3 text) {
  std::vector<UIImage*> layers;
  for (UIImage* image : below)
    if (image->Rect() && image->Rect()->Contains(point)) layers.push_back(image);
  int fills = 0;
  for (UIImage* image : layers) fills += image->GetFillMethod() != FillMethod::None;
  float lowest = 21.0f;
  for (const Vec3 world : {Vec3(0), Vec3(1)}) {
    for (int drawn = 0; drawn < (1 << fills); ++drawn) {
      Vec3 backdrop = world;
      int fill = 0;
      for (UIImage* image : layers) {
        if (image->GetFillMethod() != FillMethod::None && !(drawn & (1 << fill++))) continue;
        const Color c = image->GetColor();
        backdrop = backdrop + (Vec3(c.r, c.g, c.b) - backdrop) * c.a;
      }
      lowest = std::min(lowest, ContrastRatio(text, backdrop));
    }
  }
  return lowest;
}

/// The lowest ratio over a grid of points just inside `r`; `worst` gets its point.
inline float LowestRatioIn(const UIRect& r, const std::vector<UIImage*>& below, Vec3 text,
                           Vec2* worst = nullptr) {
  float lowest = 21.0f;
  for (int i = 0; i <= 20; ++i) {
    for (int j = 0; j <= 4; ++j) {
      // Just inside the edges: the rectangle's own border belongs to its neighbours too.
      const Vec2 p(r.min.x + 0.5f + (r.Size().x - 1) * i / 20.0f,
                   r.min.y + 0.5f + (r.Size().y - 1) * j / 4.0f);
      const float ratio = LowestRatioAt(p, below, text);
      if (ratio < lowest) {
        lowest = ratio;
        if (worst) *worst = p;
      }
    }
  }
  return lowest;
}
