/*
 * Entry applies the whole reaction at once: camera and steering stop handling the rotation as
 * usual, the path speed drops, the flasher starts and the body gets its spin. Tick then keeps
 * steering and path following alive, while IsHitTimeOver reports when the reaction has run out.
 * Exit stops the body's motion.
 */
#include "player/PlayerHitState.h"

#include "core/Extensions.h"
#include "platform/time/Time.h"
#include "player/CarPlayer.h"
#include "player/FollowLerp.h"
#include "player/HitFlasher.h"

namespace {
constexpr float kSpinPerHit = 80000.0f;  // yaw rate per unit of sideways hit per step length
}

PlayerHitState::PlayerHitState(CarPlayer* carPlayer, IInputController* inputController,
                               PathFollowerController* pathFollowerController, float hitSpeed,
                               HitFlasher* flasher, Rigidbody* rb, FollowLerp* camFollower)
    : _carPlayer(carPlayer),
      _inputController(inputController),
      _pathFollowerController(pathFollowerController),
      _flasher(flasher),
      _rb(rb),
      _camFollower(camFollower),
      _hitSpeed(hitSpeed) {}

void PlayerHitState::OnEnter() {
  if (_camFollower) _camFollower->SetIgnoreCarRotation(true);
  if (_inputController) _inputController->SetIgnoreRotationInput(true);
  if (_pathFollowerController) {
    // Replaces the speed given to the constructor whenever there is a path controller: cruising at
    // 40 gives 30.
    _hitSpeed = 0.75f * _pathFollowerController->CurrentDefaultSpeed();
    _pathFollowerController->SetSpeedToGain(_hitSpeed, 2);
  }
  _hitTime = static_cast<float>(Time::GameTime());
  if (_flasher) _flasher->StartFlash();
  if (_rb && _carPlayer) {
    // A push from the right spins the car to the left; the world caps the spin rate.
    Vec3 w = _rb->AngularVelocity();
    // A sideways hit of 1 with a 0.02 s step asks for a yaw rate of -1600.
    w.y = -(_carPlayer->HitVector().x * Time::FixedDeltaTime() * kSpinPerHit);
    _rb->SetAngularVelocity(w);
  }
}

void PlayerHitState::Tick() {
  if (_inputController) _inputController->HandleMovement();
  if (_pathFollowerController) _pathFollowerController->Tick();
}

void PlayerHitState::OnExit() {
  if (!_rb) return;
  Extensions::SetConstraints(_rb);
  // Clears what physics left behind, so the spin doesn't carry on after the reaction.
  _rb->SetVelocity(Vec3(0.0f));
  _rb->SetAngularVelocity(Vec3(0.0f));
}

bool PlayerHitState::IsHitTimeOver() const {
  return _hitTime + _hitDuration < static_cast<float>(Time::GameTime());
}
