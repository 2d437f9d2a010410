/*
 * Builds the tutorial's steps in one go, then runs them one at a time from the per-frame update.
 * Each frame the last step's start condition is polled first, so an earlier step can be told to
 * give way; then a finished step is ended, the next is started if it may, and the current one is
 * ticked. Between steps none is current and the next one's condition is retried every frame.
 */
#include "tutorial/RaceTutorialController.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "player/CarPlayer.h"
#include "race/PitstopEnterController.h"
#include "race/PlaceTracker.h"
#include "tutorial/GetHitRaceTutorial.h"
#include "tutorial/GoToPitstopRaceTutorial.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/SnakeMovementRaceTutorial.h"

namespace {
// Indexed by step number, so it must match the order and length of the list built in
// GenerateTutorials.
const char* const kStepNames[] = {"hit", "steering", "pitstop"};
}  // namespace

RaceTutorialController::RaceTutorialController() = default;
RaceTutorialController::~RaceTutorialController() = default;

void RaceTutorialController::Describe(TypeInfo<RaceTutorialController>& t) {
  t.Field("_carPlayer", &RaceTutorialController::_carPlayer);
  t.Field("_fireResistanceIcon", &RaceTutorialController::_fireResistanceIcon);
  t.Field("_tireIcon", &RaceTutorialController::_tireIcon);
  t.Field("_pitstopEnterController", &RaceTutorialController::_pitstopEnterController);
  t.Field("_pitStopTutorialPanel", &RaceTutorialController::_pitStopTutorialPanel);
  t.Field("_pitStopToSwitchOn", &RaceTutorialController::_pitStopToSwitchOn);
  t.Field("_progressTracker", &RaceTutorialController::_progressTracker);
  t.Field("_fireResistFill", &RaceTutorialController::_fireResistFill);
  t.Field("_fireResistColorOnHit", &RaceTutorialController::_fireResistColorOnHit);
  t.Field("_fireResistRegularColor", &RaceTutorialController::_fireResistRegularColor);
  t.Field("_placeTracker", &RaceTutorialController::_placeTracker);
  t.Field("_steeringPrompt", &RaceTutorialController::_steeringPrompt);
  t.Field("_steeringHint", &RaceTutorialController::_steeringHint);
  t.Field("_steeringArrows", &RaceTutorialController::_steeringArrows);
  t.Field("_hitPrompt", &RaceTutorialController::_hitPrompt);
  t.Field("_track", &RaceTutorialController::_track);
  t.Field("_pitCardFrom", &RaceTutorialController::_pitCardFrom);
  t.Field("_pitCardTo", &RaceTutorialController::_pitCardTo);
  t.Field("_pitCardHint", &RaceTutorialController::_pitCardHint);
  t.Method("GenerateTutorials", &RaceTutorialController::GenerateTutorials);
}

template struct RegisteredType<RaceTutorialController>;

void RaceTutorialController::GenerateTutorials() {
  if (_isInit) return;
  _tutorials.push_back(std::make_unique<GetHitRaceTutorial>(
      _carPlayer.Get(), _fireResistanceIcon.Get(), _fireResistColorOnHit, _fireResistRegularColor,
      _fireResistFill.Get(), _hitPrompt.Get()));
  _tutorials.push_back(std::make_unique<SnakeMovementRaceTutorial>(
      _tireIcon.Get(), _carPlayer.Get(), _steeringPrompt.Get(), _steeringHint.Get(),
      _steeringArrows.Get()));
  // Built with the others, not when its turn comes: its constructor subscribes to the pit stop
  // events, so a stop made during an earlier step is noticed.
  _tutorials.push_back(std::make_unique<GoToPitstopRaceTutorial>(
      _pitstopEnterController.Get(), _carPlayer.Get(), _pitStopTutorialPanel.Get(),
      _pitStopToSwitchOn.Get(), _progressTracker.Get(), _placeTracker.Get(), _track.Get(),
      PitCardStretch{_pitCardFrom, _pitCardTo}, _pitCardHint.Get()));
  _isInit = true;
  // Zero until here, so Next returns at once while there are no steps.
  _tutorialCount = static_cast<int>(_tutorials.size());
}

void RaceTutorialController::Update() {
  // The pit stop comes first: a step before it that still waits gives way to it.
  const int last = _tutorialCount - 1;
  // With three steps last is 2, so the pit stop step is never asked to give way to itself. The
  // request repeats each frame the condition holds, as a step may put it off.
  if (_currentTutorial && _tutorialIndex < last &&
      _tutorials[static_cast<size_t>(last)]->StartCondition())
    _currentTutorial->GiveWay();
  if (!_currentTutorial || _currentTutorial->EndCondition()) Next();
  // Checked again because Next may have left no step; a step just started gets its first tick in
  // the same frame.
  if (_currentTutorial) _currentTutorial->Tick();
}

void RaceTutorialController::Next() {
  if (_currentTutorial) {
    _currentTutorial->EndTutorial();
    _currentTutorial = nullptr;
  }
  const int i = _tutorialIndex + 1;
  if (i >= _tutorialCount) return;
  IRaceTutorial* step = _tutorials[static_cast<size_t>(i)].get();
  if (!step->StartCondition()) return;  // tried again next frame
  // Moves only when the step really starts, so a waiting step is not skipped.
  _tutorialIndex = i;
  _currentTutorial = step;
  _startedSteps.emplace_back(kStepNames[i]);
  _currentTutorial->StartTutorial();
}
