#pragma once
// A stand-alone joystick walker: turns towards the stick, slows to a stop when pushed
// against the way it faces, and bobs the camera with its steps.
#include "platform/content/TypeInfoFwd.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

class PlayerMovement : public Behaviour {
 public:
  static constexpr float FallSpeed = 9.87f;  ///< world units per second, always down

  void Start() override;
  void Update() override;

  static void Describe(TypeInfo<PlayerMovement>& t);

 private:
  void Walk(Vec3 d);
  void BobCamera();

  float _playerSpeed = 10.0f;  // world units per second at full deflection
  Ref<CharacterController> _characterController;
  Ref<Transform> _cameraTransform;
  Ref<Transform> _modelTransform;
  float _startCamYPos = 0.0f;  // the camera's local height at rest
  float _shakeTimer = 0.0f;    // phase of the bob, radians
  Ref<FloatingJoystick> _joy;
};
