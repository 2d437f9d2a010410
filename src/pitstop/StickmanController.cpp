/*
 * Turns the stick's direction into a turn of the model and one Move call per HandleMovement, with
 * the same frame time scaling both. The speed is worked out once, at construction, so a level
 * gained later does not change a controller that already exists.
 */
#include "pitstop/StickmanController.h"

#include "platform/time/Time.h"
#include "progress/CarSkin.h"
#include "progress/PlayerStats.h"

StickmanController::StickmanController(CharacterController* characterController,
                                       Transform* modelTransform, FloatingJoystick* joy,
                                       IDustEmitter* dustPool, float /*speed*/)
    : _playerSpeed(WalkingSpeed()),
      _characterController(characterController),
      _modelTransform(modelTransform),
      _joy(joy),
      _dustPool(dustPool) {}

float StickmanController::WalkingSpeed() {
  const auto& skin = PlayerStats::PlayerCarSkin();
  const float base = skin ? skin->BasePitstopSpeed() : 10.0f;
  const float level = static_cast<float>(PlayerStats::PlayerCarStats().PitStopSpeedLevel());
  // Each level adds a tenth of the base: base 10 at level 3 gives 10 + 10 × 0.1 × 3 = 13.
  return base + base * 0.1f * level;
}

void StickmanController::HandleMovement() {
  if (!_joy) return;
  const Vec2 stick = _joy->Direction();
  const Vec3 d(stick.x, 0.0f, stick.y);
  const float dt = Time::DeltaTime();
  if (d != Vec3(0.0f)) {
    if (_modelTransform) {
      const Quat target = LookRotation(glm::normalize(d), Vec3(0, 1, 0));
      // A step of 1/60 s covers about 0.17 of the remaining turn, so the model eases into its
      // heading.
      _modelTransform->SetRotation(NLerp(_modelTransform->Rotation(), target, dt * TurnRate));
    }
  }
  const bool walks = d != Vec3(0.0f) && !(_working && Length(d) < StandBelow);
  if (walks && _dustPool) _dustPool->DustStep();
  const Vec3 walk = walks ? _playerSpeed * d : Vec3(0.0f);
  if (_characterController) _characterController->Move(dt * (walk + Vec3(0.0f, -FallSpeed, 0.0f)));
}

void StickmanController::RotateModel(Vec3 target) {
  if (!_modelTransform) return;
  Vec3 d = target - _modelTransform->Position();
  d.y = 0.0f;
  // A target straight above or below leaves no heading to normalise, so the model keeps the one it
  // has.
  if (Length(d) < 1e-4f) return;
  _modelTransform->SetRotation(LookRotation(glm::normalize(d), Vec3(0, 1, 0)));
}
