#pragma once
// The second step: the player is asked to steer ("Drag left and right") and the step
// waits for a turn to each side; then the tire gauge's icon pulses and the step ends with
// the pulse. A change of side while the finger stays down, or a new drag after it was
// lifted, counts as one turn.
#include <string>

#include "core/TweenScaleBlob.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "tutorial/IRaceTutorial.h"

class CarPlayer;

class SnakeMovementRaceTutorial final : public IRaceTutorial {
 public:
  /// `prompt` (may be null) is shown while the step waits for the turns.
  SnakeMovementRaceTutorial(TweenScaleBlob* tireIcon, CarPlayer* carPlayer, GameObject* prompt);

  bool StartCondition() const override;
  bool EndCondition() const override { return _isDone; }
  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;

  int TurnCount() const { return _turnCount; }

 private:
  void CountTurn();
  void ShowPrompt(bool on);

  Ref<TweenScaleBlob> _tireIconToBlob;
  Ref<CarPlayer> _carPlayer;
  float _horizontal = 0;  // the steering axis this frame
  std::string _horizontalAxis;
  bool _isWaitingForInput = false;
  int _turnCount = 0;
  float _currentHorizontal = 0;  // the axis value of the last counted turn
  Ref<GameObject> _prompt;
  bool _hasTurnedLeft = false;
  bool _hasTurnedRight = false;
  bool _isPulsing = false;  // both turns made: the tire icon's pulse runs
  bool _isDone = false;
};
