/*
 * Turns steering input into two flags, one for each side, and holds the tutorial step open until
 * both are set or the wait runs out. Each Tick reads the axis, refreshes the prompt from the flags
 * and adds to the wait. Either outcome goes through Pulse, which latches _isPulsing so that later
 * ticks do nothing. EndCondition reports _isDone, set by the blob's callback, by Pulse itself when
 * there is no icon, or by GiveWay.
 */
#include "tutorial/SnakeMovementRaceTutorial.h"

#include <cmath>

#include "core/StringContainer.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "player/CarPlayer.h"

namespace {
constexpr float kTurnThreshold = 0.1f;  // axis deflection that counts as steering
}  // namespace

SnakeMovementRaceTutorial::SnakeMovementRaceTutorial(TweenScaleBlob* tireIcon, CarPlayer* carPlayer,
                                                     GameObject* prompt, Text* hint, Text* arrows)
    : _tireIconToBlob(tireIcon),
      _carPlayer(carPlayer),
      _horizontalAxis(StringContainer::Horizontal),
      _prompt(prompt),
      _hint(hint),
      _arrows(arrows) {}

bool SnakeMovementRaceTutorial::StartCondition() const {
  return _carPlayer && !_carPlayer->IsHit();
}

void SnakeMovementRaceTutorial::StartTutorial() {
  _isWaitingForInput = true;
  SayWhatIsMissing();
  ShowPrompt(true);
}

void SnakeMovementRaceTutorial::Tick() {
  if (_isPulsing) return;
  CountTurn();
  SayWhatIsMissing();
  // Only race time outside the pit stop counts towards kMoveOnAfter; without a car the wait never
  // grows.
  if (_carPlayer && _carPlayer->IsStartingRace() && !_carPlayer->IsOnPitstop())
    _waited += Time::DeltaTime();
  if (_hasTurnedLeft && _hasTurnedRight) {
    Pulse();
  } else if (_waited >= kMoveOnAfter) {
    _movedOn = true;
    Pulse();
  }
}

// Steered (or waited for): the tire gauge is pointed out, and the step ends with its pulse.
void SnakeMovementRaceTutorial::Pulse() {
  _isPulsing = true;
  ShowPrompt(false);
  if (_tireIconToBlob) {
    _tireIconToBlob->ScaleBlob([this] { _isDone = true; });
  } else {
    _isDone = true;
  }
}

void SnakeMovementRaceTutorial::SayWhatIsMissing() {
  const char* hint = "Drag left and right";
  const char* arrows = "<   >";
  if (_hasTurnedLeft && !_hasTurnedRight) {
    hint = "Now drag right";
    arrows = ">";
  } else if (_hasTurnedRight && !_hasTurnedLeft) {
    hint = "Now drag left";
    arrows = "<";
  }
  if (_hint) _hint->SetText(hint);
  if (_arrows) _arrows->SetText(arrows);
}

void SnakeMovementRaceTutorial::CountTurn() {
  _horizontal = Input::GetAxis(_horizontalAxis);
  // A turn counts once, then the latch stays closed until re-armed below. Held at -0.5, the axis
  // counts a left; sliding on to 0.3 re-arms at the end of that call, so the right is counted on
  // the next tick if the axis is still above 0.1.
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
  if (Input::TouchCount() == 0 && !Input::GetMouseButton(0)) {
    _isWaitingForInput = true;
  } else if ((_currentHorizontal > 0 && _horizontal < 0) ||
             (_currentHorizontal < 0 && _horizontal > 0)) {
    _isWaitingForInput = true;
  }
}

// Ends the step without the pulse: _isPulsing makes Tick return early, and EndCondition holds at
// once.
void SnakeMovementRaceTutorial::GiveWay() {
  if (!_hasTurnedLeft || !_hasTurnedRight) _movedOn = true;
  _isPulsing = true;
  _isDone = true;
  ShowPrompt(false);
}

void SnakeMovementRaceTutorial::EndTutorial() { ShowPrompt(false); }

void SnakeMovementRaceTutorial::ShowPrompt(bool on) {
  if (_prompt) _prompt->SetActive(on);
}
