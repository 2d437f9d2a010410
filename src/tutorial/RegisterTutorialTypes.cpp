/*
 * Ties each tutorial component type to the name string it is registered under, in one call that
 * receives the registry and keeps no state of its own. Each string equals its class name.
 */
#include "tutorial/RegisterTutorialTypes.h"

#include "platform/content/Registry.h"

// Declaring the classes is enough to register them here; definitions such as TutorialCarDetector's
// Describe and its RegisteredType instantiation stay in the component's own source file.
class PitstopTutorialPanel;
class RaceTutorialController;
class TutorialCarAI;
class TutorialCarDetector;
class TutorialController;
class TutorialFinishLine;
class TutorialPlayerProgressTracker;
class TutorialRacePositionProgressBar;
class TutorialSpawner;
class UIElementPlacer;
class UIElementPlacerPool;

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
  registry.Component<UIElementPlacer>("UIElementPlacer");
  registry.Component<UIElementPlacerPool>("UIElementPlacerPool");
}
