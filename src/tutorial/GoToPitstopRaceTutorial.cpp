/*
 * Follows the player through the pit zone and the pit stop with two flags: one mirrors the zone
 * event, the other latches on the first visit. The zone flag lets the step start and lets the card
 * reopen; the visit flag stops further cards and, once the car has left, lets the step end. Ending
 * it releases the collected cars and records the visit in the player's progress.
 */
#include "tutorial/GoToPitstopRaceTutorial.h"

#include "core/TweenScaleBlob.h"
#include "platform/core/Debug.h"
#include "platform/scene/Find.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/PitstopEnterController.h"
#include "race/PlaceTracker.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/TutorialCarAI.h"

GoToPitstopRaceTutorial::GoToPitstopRaceTutorial(PitstopEnterController* pitstopEnterController,
                                                 CarPlayer* carPlayer,
                                                 PitstopTutorialPanel* blackScreen,
                                                 GameObject* pitStopToSwitchOn,
                                                 GameObject* progressTracker,
                                                 PlaceTracker* placeTracker)
    : _pitstopEnterController(pitstopEnterController),
      _carPlayer(carPlayer),
      _blackScreen(blackScreen),
      _pitStopToSwitchOn(pitStopToSwitchOn),
      _progressTracker(progressTracker),
      _placeTracker(placeTracker) {
  _timeBetweenCards = 10;
  // Subscribed at construction, not at the step's start, because StartCondition reads the flag
  // while earlier steps may still be running.
  if (_pitstopEnterController)
    _zoneSub = _pitstopEnterController->PitstopZoneEntered.Subscribe(
        [this](bool inZone) { _isInPitstopZone = inZone; });
  // The cars that exist now are the ones released at the end; a scene search that finds
  // none leaves no list.
  for (TutorialCarAI* car : FindObjectsOfType<TutorialCarAI>()) _tutorialCarAIs.emplace_back(car);
  _hasTutorialCarList = !_tutorialCarAIs.empty();
}

// The car is also off the pit stop before its first visit, so the latched flag is what tells
// returning from not having gone yet.
bool GoToPitstopRaceTutorial::EndCondition() const {
  return _carPlayer && !_carPlayer->IsOnPitstop() && _hasBeenToPitstop;
}

void GoToPitstopRaceTutorial::StartTutorial() {
  OpenCard();
  if (_pitStopToSwitchOn) _pitStopToSwitchOn->SetActive(true);
}

void GoToPitstopRaceTutorial::Tick() {
  // Hiding the card disables the panel, which also sets the game clock running again.
  if (_carPlayer && _carPlayer->IsOnPitstop() && !_hasBeenToPitstop) {
    _hasBeenToPitstop = true;
    HideCard();
  }
  // The wait counts from when the card was last hidden: closed at game second 42, it can reopen
  // only after second 52.
  if (_blackScreen && _blackScreen->CanBeOpen(_timeBetweenCards) && _isInPitstopZone &&
      !_hasBeenToPitstop)
    OpenCard();
}

void GoToPitstopRaceTutorial::EndTutorial() {
  if (_hasTutorialCarList) {
    // A car whose reference has become empty since construction is skipped.
    for (auto& car : _tutorialCarAIs)
      if (car) car->SwitchInputController();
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

void GoToPitstopRaceTutorial::OpenCard() {
  // A card already on screen is neither reopened nor counted again.
  if (!_blackScreen || _blackScreen->gameObject()->ActiveInHierarchy()) return;
  _blackScreen->gameObject()->SetActive(true);
  ++_cardsShown;
}

void GoToPitstopRaceTutorial::HideCard() {
  if (_blackScreen) _blackScreen->gameObject()->SetActive(false);
}
