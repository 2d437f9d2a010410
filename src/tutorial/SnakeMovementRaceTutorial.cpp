/*
 * Reads the steering axis each tick through CountTurn, which records a turn and its side. Once
 * both sides are recorded, the prompt goes away and the icon's pulse starts; its callback sets the
 * flag that EndCondition returns. A hit car blocks only the start, not a running step.
 */
#include "tutorial/SnakeMovementRaceTutorial.h"

#include <cmath>

#include "core/StringContainer.h"
#include "platform/input/Input.h"
#include "player/CarPlayer.h"

namespace {
constexpr float kTurnThreshold = 0.1f;  // axis deflection that counts as steering
}  // namespace

SnakeMovementRaceTutorial::SnakeMovementRaceTutorial(TweenScaleBlob* tireIcon, CarPlayer* carPlayer,
                                                     GameObject* prompt)
    : _tireIconToBlob(tireIcon),
      _carPlayer(carPlayer),
      _horizontalAxis(StringContainer::Horizontal),
      _prompt(prompt) {}

bool SnakeMovementRaceTutorial::StartCondition() const {
  return _carPlayer && !_carPlayer->IsHit();
}

void SnakeMovementRaceTutorial::StartTutorial() {
  _isWaitingForInput = true;
  ShowPrompt(true);
}

void SnakeMovementRaceTutorial::Tick() {
  CountTurn();
  if (_isPulsing || !_hasTurnedLeft || !_hasTurnedRight) return;
  // Both ways steered: the tire gauge is pointed out, and the step ends with its pulse.
  _isPulsing = true;
  ShowPrompt(false);
  if (_tireIconToBlob) {
    _tireIconToBlob->ScaleBlob([this] { _isDone = true; });
  } else {
    // With no icon there is no callback to wait for, so the step is done at once.
    _isDone = true;
  }
}

void SnakeMovementRaceTutorial::CountTurn() {
  _horizontal = Input::GetAxis(_horizontalAxis);
  if (std::fabs(_horizontal) > kTurnThreshold && _isWaitingForInput) {
    _currentHorizontal = _horizontal;
    _isWaitingForInput = false;
    ++_turnCount;
    if (_horizontal < 0) {
      _hasTurnedLeft = true;
    } else {
      _hasTurnedRight = true;
    }
  }
  // Arming comes after the check above, so a change of side counts on the next frame at the
  // earliest: after a turn at 0.5, an axis of -0.3 arms now and counts then if it is still past
  // the threshold.
  if (Input::TouchCount() == 0 && !Input::GetMouseButton(0)) {
    _isWaitingForInput = true;
  } else if ((_currentHorizontal > 0 && _horizontal < 0) ||
             (_currentHorizontal < 0 && _horizontal > 0)) {
    _isWaitingForInput = true;
  }
}

void SnakeMovementRaceTutorial::EndTutorial() { ShowPrompt(false); }

void SnakeMovementRaceTutorial::ShowPrompt(bool on) {
  if (_prompt) _prompt->SetActive(on);
}
