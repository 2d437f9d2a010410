#include "pitstop/PitstopCamera.h"

#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"

void PitstopCamera::Describe(TypeInfo<PitstopCamera>& t) {
  t.Field("_laidOutAspect", &PitstopCamera::_laidOutAspect);
}

template struct RegisteredType<PitstopCamera>;

void PitstopCamera::Awake() {
  _camera = GetComponent<Camera>();
  if (_camera) _fieldOfView = _camera->FieldOfView();
}

void PitstopCamera::OnEnable() {
  Frame();
  _sceneLoader = IPitstopCameraHost::Instance();
  if (_sceneLoader) _sceneLoader->SetPitstopCamera(gameObject());
}

void PitstopCamera::OnDisable() {
  if (_sceneLoader) _sceneLoader->SwapCameras();
}

// Every frame, as the screen may turn or be resized at any time.
void PitstopCamera::LateUpdate() { Frame(); }

void PitstopCamera::Frame() {
  if (!_camera || !(_laidOutAspect > 0.0f)) return;
  const Vec2 screen = Canvas::ScreenSize();
  const Vec4 viewport = _camera->Viewport();
  const float width = screen.x * viewport.z, height = screen.y * viewport.w;
  if (!(width > 0.0f && height > 0.0f)) return;
  const float aspect = width / height;
  float fov = _fieldOfView;
  if (aspect < _laidOutAspect) {
    // The same sideways reach: tan(horizontal / 2) = aspect * tan(vertical / 2).
    const float halfTan = std::tan(0.5f * Math::Deg2Rad * _fieldOfView) * _laidOutAspect / aspect;
    fov = 2.0f * Math::Rad2Deg * std::atan(halfTan);
  }
  _camera->SetFieldOfView(fov);
}
