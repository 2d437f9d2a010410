#include "platform/ui/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Find.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldToScreen.h"

void Camera::Describe(TypeInfo<Camera>& t) {
  t.Field("_fieldOfView", &Camera::_fieldOfView);
  t.Field("_nearClipPlane", &Camera::_nearClipPlane);
  t.Field("_farClipPlane", &Camera::_farClipPlane);
  t.Field("_depth", &Camera::_depth);
}

Camera* Camera::Main() {
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled()) return c;
  return nullptr;
}

// Authored planes and angles pass the setters' limits.
void Camera::Awake() {
  SetFieldOfView(_fieldOfView);
  SetNearClipPlane(_nearClipPlane);
  SetFarClipPlane(_farClipPlane);
}

Mat4 Camera::ViewMatrix() const {
  const Mat4 pose =
      glm::translate(Mat4(1.0f), transform()->Position()) * glm::mat4_cast(transform()->Rotation());
  return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
  const Vec2 screen = Canvas::ScreenSize();
  const float nearPlane = _nearClipPlane;
  const float farPlane =
      _farClipPlane > nearPlane * 1.001f ? _farClipPlane : nearPlane * 1.001f + 0.001f;
  return glm::perspectiveLH_NO(glm::radians(_fieldOfView), screen.x / screen.y, nearPlane,
                               farPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreen(ViewProjection(), world); }
