/*
 * Keeps a list of the enabled cameras and turns a camera's transform, lens settings and viewport
 * into matrices and screen positions. Enabling and disabling maintain the list, while Awake runs
 * the authored values through the setters. A world point goes through ViewMatrix, then through
 * ProjectionMatrix, which takes its aspect from the viewport's share of the Canvas screen size,
 * and WorldToScreenPoint fits the result into the viewport.
 */
#include "platform/ui/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldToScreen.h"

namespace {
std::vector<Camera*> s_all;
}

void Camera::Describe(TypeInfo<Camera>& t) {
  t.Field("_fieldOfView", &Camera::_fieldOfView);
  t.Field("_nearClipPlane", &Camera::_nearClipPlane);
  t.Field("_farClipPlane", &Camera::_farClipPlane);
  t.Field("_depth", &Camera::_depth);
  t.Field("_clearFlags", &Camera::_clearFlags);
  t.Field("_backgroundColor", &Camera::_backgroundColor);
  t.Field("_viewportMin", &Camera::_viewportMin);
  t.Field("_viewportMax", &Camera::_viewportMax);
  t.Field("_cullingMask", &Camera::_cullingMask);
}

template struct RegisteredType<Camera>;

Camera* Camera::Main() {
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled()) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::All() { return s_all; }

// Authored planes and angles pass the setters' limits.
void Camera::Awake() {
  SetFieldOfView(_fieldOfView);
  SetNearClipPlane(_nearClipPlane);
  SetFarClipPlane(_farClipPlane);
  SetViewport(_viewportMin, _viewportMax);
}

void Camera::OnEnable() {
  if (std::find(s_all.begin(), s_all.end(), this) == s_all.end()) s_all.push_back(this);
}

void Camera::OnDisable() { std::erase(s_all, this); }

Vec4 Camera::Viewport() const {
  return {_viewportMin.x, _viewportMin.y, _viewportMax.x - _viewportMin.x,
          _viewportMax.y - _viewportMin.y};
}

void Camera::SetViewport(Vec2 min, Vec2 max) {
  const auto unit = [](Vec2 v) {
    return Vec2(std::isfinite(v.x) ? Clamped(v.x) : 0.0f, std::isfinite(v.y) ? Clamped(v.y) : 0.0f);
  };
  _viewportMin = unit(min);
  // Raising the maximum to the minimum keeps width and height from going negative: x from 0.6 to
  // 0.4 becomes an empty span at 0.6.
  _viewportMax = glm::max(unit(max), _viewportMin);
}

bool Camera::SeesLayer(int layer) const {
  if (layer < 0 || layer > 31) return false;
  // The range check keeps the shift within 32 bits; a mask of -1 has every bit set, so each layer
  // from 0 to 31 passes.
  return (static_cast<unsigned>(_cullingMask) >> static_cast<unsigned>(layer)) & 1u;
}

Mat4 Camera::ViewMatrix() const {
  const Mat4 pose =
      glm::translate(Mat4(1.0f), transform()->Position()) * glm::mat4_cast(transform()->Rotation());
  return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
  const Vec2 screen = Canvas::ScreenSize();
  const Vec4 viewport = Viewport();
  // At least one pixel each way, so an empty viewport cannot make the aspect divide by zero.
  const float width = std::max(screen.x * viewport.z, 1.0f);
  const float height = std::max(screen.y * viewport.w, 1.0f);
  const float nearPlane = _nearClipPlane;
  // Equal planes would divide by zero in the projection, so a far plane too close is pushed out:
  // near 0.3 and far 0.1 give 0.3013.
  const float farPlane =
      _farClipPlane > nearPlane * 1.001f ? _farClipPlane : nearPlane * 1.001f + 0.001f;
  return glm::perspectiveLH_NO(glm::radians(_fieldOfView), width / height, nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  // WorldToScreen maps onto the whole screen; a smaller viewport squeezes that into its part.
  const Vec3 full = WorldToScreen(ViewProjection(), world);
  const Vec2 screen = Canvas::ScreenSize();
  const Vec4 viewport = Viewport();
  // With a screen 1000 wide and a viewport covering its right half, a full-screen x of 400 becomes
  // 500 + 400 * 0.5 = 700.
  return {screen.x * viewport.x + full.x * viewport.z, screen.y * viewport.y + full.y * viewport.w,
          full.z};
}
