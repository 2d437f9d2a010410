#pragma once
// The second step: the player is asked to steer ("Drag left and right") and the step
// waits for a turn to each side, the prompt then asking for the side still missing; then
// the tire gauge's icon pulses and the step ends with the pulse. A change of side while
// the finger stays down, or a new drag after it was lifted, counts as one turn. A player
// who does not steer both ways is let go on after a while, the pulse all the same.
#include <string>

#include "core/TweenScaleBlob.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "tutorial/IRaceTutorial.h"

class CarPlayer;

class SnakeMovementRaceTutorial final : public IRaceTutorial {
 public:
  static constexpr float kMoveOnAfter = 15.0f;  ///< race seconds the turns are waited for

  /// `prompt` (may be null) is shown while the step waits for the turns; its `hint` and
  /// `arrows` (may be null) say which way is still to steer.
  SnakeMovementRaceTutorial(TweenScaleBlob* tireIcon, CarPlayer* carPlayer, GameObject* prompt,
                            Text* hint = nullptr, Text* arrows = nullptr);

  bool StartCondition() const override;
  bool EndCondition() const override { return _isDone; }
  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;
  void GiveWay() override;

  int TurnCount() const { return _turnCount; }
  /// The step let the player on without a turn each way.
  bool MovedOn() const { return _movedOn; }

 private:
  void CountTurn();
  void ShowPrompt(bool on);
  void SayWhatIsMissing();
  void Pulse();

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
  Ref<Text> _hint;
  Ref<Text> _arrows;
  float _waited = 0;  // race seconds since the step started
  bool _movedOn = false;
};
