/*
 * Makes the component types of the tutorial race and of the pit-stop lessons known to the
 * registry, each under a string equal to its class name. No call here uses the result of another.
 */
#include "tutorial/RegisterTutorialTypes.h"

#include "platform/content/Registry.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/RaceTutorialController.h"
#include "tutorial/TutorialCarAI.h"
#include "tutorial/TutorialCarDetector.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialFinishLine.h"
#include "tutorial/TutorialPlayerProgressTracker.h"
#include "tutorial/TutorialRacePositionProgressBar.h"
#include "tutorial/TutorialSpawner.h"
#include "tutorial/UIElementPlacer.h"
#include "tutorial/UIElementPlacerPool.h"

void RegisterTutorialTypes(Registry& registry) {
  // The tutorial race.
  registry.Component<TutorialCarAI>("TutorialCarAI");
  registry.Component<TutorialSpawner>("TutorialSpawner");
  registry.Component<TutorialFinishLine>("TutorialFinishLine");
  registry.Component<TutorialPlayerProgressTracker>("TutorialPlayerProgressTracker");
  registry.Component<TutorialRacePositionProgressBar>("TutorialRacePositionProgressBar");
  registry.Component<TutorialCarDetector>("TutorialCarDetector");
  registry.Component<RaceTutorialController>("RaceTutorialController");
  // The pausing card, shown by both the race and the pit stop.
  registry.Component<PitstopTutorialPanel>("PitstopTutorialPanel");
  // The first pit stops' lessons.
  registry.Component<TutorialController>("TutorialController");
  // This type, the pool below, and the controller and card above are also registered by
  // RegisterPitstopTutorialTypes under the same names, so a rename has to be made in both
  // functions.
  registry.Component<UIElementPlacer>("UIElementPlacer");
  registry.Component<UIElementPlacerPool>("UIElementPlacerPool");
}
