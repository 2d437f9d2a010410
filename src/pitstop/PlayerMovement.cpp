/*
 * Start looks up the joystick, character controller and main camera once. Each frame Update turns
 * the stick into a floor direction, Walk rotates the model and moves the body, and BobCamera sways
 * the camera by the controller's velocity. Without a joystick the whole frame is skipped, the fall
 * included.
 */
#include "pitstop/PlayerMovement.h"

#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Camera.h"

void PlayerMovement::Describe(TypeInfo<PlayerMovement>& t) {
  t.Field("_playerSpeed", &PlayerMovement::_playerSpeed);
  t.Field("_modelTransform", &PlayerMovement::_modelTransform);
}

template struct RegisteredType<PlayerMovement>;

void PlayerMovement::Start() {
  _joy = FindObjectOfType<FloatingJoystick>();
  _characterController = GetComponent<CharacterController>();
  if (Camera* cam = Camera::Main()) _cameraTransform = cam->transform();
  if (_cameraTransform) _startCamYPos = _cameraTransform->LocalPosition().y;
}

void PlayerMovement::Update() {
  if (!_joy) return;
  const Vec2 stick = _joy->Direction();
  Walk(Vec3(stick.x, 0.0f, stick.y));
  BobCamera();
}

// Pushed straight against the facing, the walker stops; it first has to turn round.
void PlayerMovement::Walk(Vec3 d) {
  const float dt = Time::DeltaTime();
  float speed = _playerSpeed;
  // A centred stick has no direction, and normalizing a zero vector would give NaN.
  if (d != Vec3(0.0f) && _modelTransform) {
    const Vec3 dir = glm::normalize(d);
    _modelTransform->SetRotation(
        NLerp(_modelTransform->Rotation(), LookRotation(dir, Vec3(0, 1, 0)), dt * 10.0f));
    const Vec3 f = _modelTransform->Forward();
    // Signed angle about +y from the facing to the stick, in the left-handed frame.
    const float degrees =
        glm::degrees(std::atan2(f.z * dir.x - f.x * dir.z, f.x * dir.x + f.z * dir.z));
    // The facing is read after this frame's turn. With a speed of 10, a stick at 90 degrees gives
    // 5 and one at 180 gives 0.
    speed = _playerSpeed * (1.0f - std::fabs(degrees / 180.0f));
  }
  // The stick vector is not normalized here, so a half push walks at half speed.
  if (_characterController)
    _characterController->Move(dt * (speed * d + Vec3(0.0f, -FallSpeed, 0.0f)));
}

void PlayerMovement::BobCamera() {
  if (!_cameraTransform) return;
  const Vec3 local = _cameraTransform->LocalPosition();
  _cameraTransform->SetLocalPosition(
      Vec3(0.0f, _startCamYPos + std::sin(_shakeTimer) / 25.0f, local.z));
  const float bodySpeed = _characterController ? Length(_characterController->Velocity()) : 0.0f;
  // The phase advances with speed, so the bob freezes in place when the body stops.
  _shakeTimer += Time::DeltaTime() * bodySpeed * 2.5f;
}
