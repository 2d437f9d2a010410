#pragma once
// The third step: a pausing card tells the player to drive into the pit stop. It comes up
// on the way to the pit zone, early enough to steer into the lane once it is tapped away,
// and again every 10 s while the player hesitates there. A player who has not steered for
// the lane a moment into the zone, or who has passed it once without turning in, has the
// car steered in for them. A pit stop
// counts whenever it is made, before this step too. Once the player is back from the pit
// stop the tutorial cars are released a little ahead of the player, where they are seen
// and can be raced, the race progress display comes up and the race may end.
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/spline/SplinePath.h"
#include "platform/ui/Text.h"
#include "tutorial/IRaceTutorial.h"

class CarPlayer;
class PitstopEnterController;
class PitstopTutorialPanel;
class PlaceTracker;
class TutorialCarAI;

/// The place on the lap, in path units from the line, where the pit card comes up; with
/// `to` <= `from` only in the pit zone.
struct PitCardStretch {
  float from;
  float to;
};

class GoToPitstopRaceTutorial final : public IRaceTutorial {
 public:
  /// Where the cars come back, ahead of the player: the first this far, the others apart.
  static constexpr float kRejoinAhead = 22.0f;
  static constexpr float kRejoinApart = 20.0f;
  /// Seconds in the pit zone without steering for the lane before the car is steered in.
  static constexpr float kAssistAfter = 1.2f;
  /// Units past the road's bound that count as steering for the lane.
  static constexpr float kLaneMargin = 2.0f;

  /// Collects the active tutorial cars of the scene now. `track` (may be null) gives the
  /// lap for `card`; `cardHint` (may be null) is the card's line that says what to do.
  GoToPitstopRaceTutorial(PitstopEnterController* pitstopEnterController, CarPlayer* carPlayer,
                          PitstopTutorialPanel* blackScreen, GameObject* pitStopToSwitchOn,
                          GameObject* progressTracker, PlaceTracker* placeTracker,
                          SplinePath* track = nullptr, PitCardStretch card = {0, 0},
                          Text* cardHint = nullptr);

  /// On the way to the pit zone or in it, or the pit stop is made already.
  bool StartCondition() const override;
  bool EndCondition() const override;
  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;

  bool HasBeenToPitstop() const { return _hasBeenToPitstop; }
  /// The cards opened so far.
  int CardsShown() const { return _cardsShown; }
  /// Passes of the pit zone after a card without turning in.
  int PassesMissed() const { return _passesMissed; }

 private:
  bool OnTheWayIn() const;
  bool LeftOfTheRoad() const;
  void OpenCard();
  void HideCard();
  void OnZone(bool inZone);
  void Assist(bool on);
  void RejoinCars();

  Ref<PitstopEnterController> _pitstopEnterController;
  Ref<CarPlayer> _carPlayer;
  Ref<PitstopTutorialPanel> _blackScreen;
  bool _isInPitstopZone = false;
  bool _hasTutorialCarList = false;  // the scene search found tutorial cars
  std::vector<Ref<TutorialCarAI>> _tutorialCarAIs;
  Ref<GameObject> _pitStopToSwitchOn;
  Ref<GameObject> _progressTracker;
  bool _hasBeenToPitstop = false;
  float _timeBetweenCards = 10;  // seconds of game time
  Ref<PlaceTracker> _placeTracker;
  int _cardsShown = 0;
  Ref<SplinePath> _track;
  PitCardStretch _card;
  Ref<Text> _cardHint;
  bool _isRunning = false;
  int _passesMissed = 0;
  bool _isAssisting = false;
  bool _hasTurnedIn = false;     // into the pit lane, on this pass of the zone
  float _inZoneFor = 0;          // seconds, on this pass of the zone
  bool _isLateThisPass = false;  // not steering for the lane in time: steered in

  Subscription _zoneSub;
  Subscription _pitstopSub;
  Subscription _laneSub;
};
