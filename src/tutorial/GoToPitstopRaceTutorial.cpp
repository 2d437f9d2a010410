#include "tutorial/GoToPitstopRaceTutorial.h"

#include <cmath>

#include "core/TweenScaleBlob.h"
#include "platform/core/Debug.h"
#include "platform/scene/Find.h"
#include "platform/time/Time.h"
#include "player/CarPlayer.h"
#include "player/HorizontalCarPlayerController.h"
#include "progress/PlayerStats.h"
#include "race/PitstopEnterController.h"
#include "race/PlaceTracker.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/TutorialCarAI.h"

namespace {
const char* const kSteerIn = "steer into the pit lane";
const char* const kSteeredIn = "the car steers in for you";
constexpr float kLanes[] = {6.0f, -6.0f, 0.0f};  // across the road, for the cars put back
}  // namespace

GoToPitstopRaceTutorial::GoToPitstopRaceTutorial(
    PitstopEnterController* pitstopEnterController, CarPlayer* carPlayer,
    PitstopTutorialPanel* blackScreen, GameObject* pitStopToSwitchOn, GameObject* progressTracker,
    PlaceTracker* placeTracker, SplinePath* track, PitCardStretch card, Text* cardHint)
    : _pitstopEnterController(pitstopEnterController),
      _carPlayer(carPlayer),
      _blackScreen(blackScreen),
      _pitStopToSwitchOn(pitStopToSwitchOn),
      _progressTracker(progressTracker),
      _placeTracker(placeTracker),
      _track(track),
      _card(card),
      _cardHint(cardHint) {
  _timeBetweenCards = 10;
  if (_pitstopEnterController)
    _zoneSub = _pitstopEnterController->PitstopZoneEntered.Subscribe(
        [this](bool inZone) { OnZone(inZone); });
  // A pit stop made before this step counts as much as one made during it.
  _pitstopSub = CarPlayer::OnPistopSwitched.Subscribe([this](bool on) {
    if (!on) return;
    _hasBeenToPitstop = true;
    Assist(false);
    HideCard();
  });
  _laneSub = CarPlayer::OnPitLaneEntered.Subscribe([this] { _hasTurnedIn = true; });
  // The cars that exist now are the ones released at the end; a scene search that finds
  // none leaves no list.
  for (TutorialCarAI* car : FindObjectsOfType<TutorialCarAI>()) _tutorialCarAIs.emplace_back(car);
  _hasTutorialCarList = !_tutorialCarAIs.empty();
}

bool GoToPitstopRaceTutorial::StartCondition() const {
  return _hasBeenToPitstop || _isInPitstopZone || OnTheWayIn();
}

// The car is also off the pit stop before its first visit, so the latched flag is what tells
// returning from not having gone yet.
bool GoToPitstopRaceTutorial::EndCondition() const {
  return _carPlayer && !_carPlayer->IsOnPitstop() && _hasBeenToPitstop;
}

// The stretch of the lap before the pit zone where the card comes up.
bool GoToPitstopRaceTutorial::OnTheWayIn() const {
  if (!_carPlayer || !_track || _card.to <= _card.from) return false;
  const float lap = _track->Length();
  if (lap <= 0.0f) return false;
  const float at = std::fmod(_carPlayer->GetPointOnPath(), lap);
  return at >= _card.from && at < _card.to;
}

void GoToPitstopRaceTutorial::StartTutorial() {
  _isRunning = true;
  if (!_hasBeenToPitstop) OpenCard();
  if (_pitStopToSwitchOn) _pitStopToSwitchOn->SetActive(true);
}

void GoToPitstopRaceTutorial::Tick() {
  if (_carPlayer && _carPlayer->IsOnPitstop() && !_hasBeenToPitstop) {
    _hasBeenToPitstop = true;
    HideCard();
  }
  if (_hasBeenToPitstop) return;
  if (_blackScreen && _blackScreen->CanBeOpen(_timeBetweenCards) &&
      (_isInPitstopZone || OnTheWayIn()))
    OpenCard();
  if (_isInPitstopZone) {
    _inZoneFor += Time::DeltaTime();
    if (_inZoneFor >= kAssistAfter && !LeftOfTheRoad()) _isLateThisPass = true;
  }
  Assist(_isInPitstopZone && (_passesMissed > 0 || _isLateThisPass));
}

// Steered over beyond the road's edge, toward the lane.
bool GoToPitstopRaceTutorial::LeftOfTheRoad() const {
  const HorizontalCarPlayerController* steering =
      _carPlayer ? _carPlayer->PlayerInputController() : nullptr;
  return steering && _carPlayer->Body() &&
         _carPlayer->Body()->LocalPosition().x < steering->DefaultBoundR() - kLaneMargin;
}

void GoToPitstopRaceTutorial::OnZone(bool inZone) {
  _isInPitstopZone = inZone;
  _inZoneFor = 0;
  _isLateThisPass = false;
  if (inZone) _hasTurnedIn = false;
  // Out of the zone again without turning in, though the card had asked.
  if (!inZone && _isRunning && !_hasBeenToPitstop && !_hasTurnedIn && _cardsShown > 0) {
    ++_passesMissed;
    Assist(false);
  }
}

void GoToPitstopRaceTutorial::Assist(bool on) {
  if (on == _isAssisting || !_carPlayer) return;
  _isAssisting = on;
  if (HorizontalCarPlayerController* steering = _carPlayer->PlayerInputController())
    steering->SetAssist(on ? -1.0f : 0.0f);
}

void GoToPitstopRaceTutorial::EndTutorial() {
  _isRunning = false;
  Assist(false);
  if (_hasTutorialCarList) {
    for (auto& car : _tutorialCarAIs)
      if (car) car->SwitchInputController();
    RejoinCars();
  } else {
    Debug::LogDebug("No tutorial cars were found");
  }
  if (_progressTracker) {
    _progressTracker->SetActive(true);
    if (auto* blob = _progressTracker->GetComponent<TweenScaleBlob>()) blob->ScaleBlob();
  }
  PlayerStats::SetHasBeenToPitstop(true);
  if (_placeTracker) _placeTracker->UpdatePlace();
}

// The field left far behind while the player was in the pit stop comes back in sight,
// spread along the road ahead and across its lanes, so it can be raced to the line.
void GoToPitstopRaceTutorial::RejoinCars() {
  if (!_carPlayer) return;
  float at = _carPlayer->GetPointOnPath() + kRejoinAhead;
  size_t lane = 0;
  for (auto& car : _tutorialCarAIs) {
    if (!car) continue;
    car->Rejoin(at, kLanes[lane % std::size(kLanes)]);
    at += kRejoinApart;
    ++lane;
  }
}

void GoToPitstopRaceTutorial::OpenCard() {
  if (!_blackScreen || _blackScreen->gameObject()->ActiveInHierarchy()) return;
  if (_cardHint) _cardHint->SetText(_passesMissed > 0 ? kSteeredIn : kSteerIn);
  _blackScreen->gameObject()->SetActive(true);
  ++_cardsShown;
}

void GoToPitstopRaceTutorial::HideCard() {
  if (_blackScreen) _blackScreen->gameObject()->SetActive(false);
}
