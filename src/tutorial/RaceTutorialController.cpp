#include "tutorial/RaceTutorialController.h"

#include "platform/content/TypeInfo.h"
#include "player/CarPlayer.h"
#include "race/PitstopEnterController.h"
#include "race/PlaceTracker.h"
#include "tutorial/GetHitRaceTutorial.h"
#include "tutorial/GoToPitstopRaceTutorial.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/SnakeMovementRaceTutorial.h"

namespace {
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
  t.Method("GenerateTutorials", &RaceTutorialController::GenerateTutorials);
}

void RaceTutorialController::GenerateTutorials() {
  if (_isInit) return;
  _tutorials.push_back(std::make_unique<GetHitRaceTutorial>(
      _carPlayer.Get(), _fireResistanceIcon.Get(), _fireResistColorOnHit, _fireResistRegularColor,
      _fireResistFill.Get()));
  _tutorials.push_back(std::make_unique<SnakeMovementRaceTutorial>(
      _tireIcon.Get(), _carPlayer.Get(), _steeringPrompt.Get()));
  _tutorials.push_back(std::make_unique<GoToPitstopRaceTutorial>(
      _pitstopEnterController.Get(), _carPlayer.Get(), _pitStopTutorialPanel.Get(),
      _pitStopToSwitchOn.Get(), _progressTracker.Get(), _placeTracker.Get()));
  _isInit = true;
  _tutorialCount = static_cast<int>(_tutorials.size());
}

void RaceTutorialController::Update() {
  if (!_currentTutorial || _currentTutorial->EndCondition()) Next();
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
  _tutorialIndex = i;
  _currentTutorial = step;
  _startedSteps.emplace_back(kStepNames[i]);
  _currentTutorial->StartTutorial();
}
