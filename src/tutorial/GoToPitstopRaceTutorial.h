#pragma once
// The third step: in the pit zone a pausing card tells the player to drive into the pit
// stop, again every 10 s while the player hesitates in the zone. Once the player is back
// from the pit stop, the tutorial cars are released, the race progress display comes up
// and the race may end.
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "tutorial/IRaceTutorial.h"

class CarPlayer;
class PitstopEnterController;
class PitstopTutorialPanel;
class PlaceTracker;
class TutorialCarAI;

class GoToPitstopRaceTutorial final : public IRaceTutorial {
 public:
  /// Collects the active tutorial cars of the scene now.
  GoToPitstopRaceTutorial(PitstopEnterController* pitstopEnterController, CarPlayer* carPlayer,
                          PitstopTutorialPanel* blackScreen, GameObject* pitStopToSwitchOn,
                          GameObject* progressTracker, PlaceTracker* placeTracker);

  bool StartCondition() const override { return _isInPitstopZone; }
  bool EndCondition() const override;
  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;

  bool HasBeenToPitstop() const { return _hasBeenToPitstop; }
  /// The cards opened so far.
  int CardsShown() const { return _cardsShown; }

 private:
  void OpenCard();
  void HideCard();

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

  Subscription _zoneSub;
};
