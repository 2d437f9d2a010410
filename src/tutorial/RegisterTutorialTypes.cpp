#include "tutorial/RegisterTutorialTypes.h"

#include "platform/content/Registry.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/RaceTutorialController.h"
#include "tutorial/TutorialCarAI.h"
#include "tutorial/TutorialCarDetector.h"
#include "tutorial/TutorialFinishLine.h"
#include "tutorial/TutorialPlayerProgressTracker.h"
#include "tutorial/TutorialRacePositionProgressBar.h"
#include "tutorial/TutorialSpawner.h"

void RegisterTutorialTypes(Registry& registry) {
  registry.Component<TutorialCarAI>("TutorialCarAI");
  registry.Component<TutorialSpawner>("TutorialSpawner");
  registry.Component<TutorialFinishLine>("TutorialFinishLine");
  registry.Component<TutorialPlayerProgressTracker>("TutorialPlayerProgressTracker");
  registry.Component<TutorialRacePositionProgressBar>("TutorialRacePositionProgressBar");
  registry.Component<TutorialCarDetector>("TutorialCarDetector");
  registry.Component<PitstopTutorialPanel>("PitstopTutorialPanel");
  registry.Component<RaceTutorialController>("RaceTutorialController");
}
