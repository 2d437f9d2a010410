/*
 * Entry stops the car and locks its steering, Tick keeps both controllers running until the delay
 * has passed and then asks the player to move on, and exit gives back the input and the body's
 * constraints.
 */
#include "player/GoToPitstopState.h"

#include "core/Extensions.h"
#include "platform/time/Time.h"
#include "player/CarPlayer.h"
#include "player/HorizontalCarPlayerController.h"

GoToPitstopState::GoToPitstopState(HorizontalCarPlayerController* controller,
                                   PathFollowerController* pathFollowerController,
                                   CarPlayer* player, Rigidbody* rb)
    : _controller(controller),
      _pathFollowerController(pathFollowerController),
      _player(player),
      _rb(rb) {}

void GoToPitstopState::OnEnter() {
  if (_rb) _rb->SetConstraints(RigidbodyConstraints::FreezeAll);
  // Tick measures from here: entered at 10.0 s, the hand-over comes on the first tick after 10.5
  // s.
  _stateStartTime = static_cast<float>(Time::GameTime());
  if (_controller) _controller->LockInput();
  if (_pathFollowerController) _pathFollowerController->SetSpeedToGain(0, 15);
  CarPlayer::OnPitLaneEntered.Invoke();
}

void GoToPitstopState::Tick() {
  // Still called under the lock, where the axis reads 0, so the remaining yaw eases out.
  if (_controller) _controller->HandleMovement();
  if (_pathFollowerController) _pathFollowerController->Tick();
  // The stop transition follows on the next tick, so the hand-over happens once.
  if (_player && static_cast<float>(Time::GameTime()) > _stateStartTime + _t)
    _player->GoToPitstop();
}

void GoToPitstopState::OnExit() {
  if (_controller) _controller->UnlockInput();
  Extensions::SetConstraints(_rb);
}
