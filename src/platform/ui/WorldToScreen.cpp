#include "platform/ui/WorldToScreen.h"

#include <cmath>

#include "platform/ui/Canvas.h"

Vec3 WorldToScreen(const Mat4& viewProjection, Vec3 world) {
  const Vec4 clip = viewProjection * Vec4(world, 1.0f);
  // A point on the camera plane has no projection: keep it finite, far off-screen.
  const float w = std::fabs(clip.w) < 1e-6f ? (clip.w < 0.0f ? -1e-6f : 1e-6f) : clip.w;
  const Vec2 ndc = Vec2(clip.x, clip.y) / w;
  const Vec2 screen = Canvas::ScreenSize();
  return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, clip.w};
}
