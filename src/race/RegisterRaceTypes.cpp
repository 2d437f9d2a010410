#include "race/RegisterRaceTypes.h"

#include "platform/content/Registry.h"
#include "race/CarDetector.h"
#include "race/FinishLine.h"
#include "race/LapCounter.h"
#include "race/LevelProgressBarUpdater.h"
#include "race/PitstopEnterController.h"
#include "race/PlaceTextUpdater.h"
#include "race/PlaceTracker.h"
#include "race/PlayerProgressTracker.h"
#include "race/RaceManager.h"
#include "race/RacePositionProgressBar.h"
#include "race/RaceStarter.h"
#include "race/Spawner.h"
#include "race/TrafficLights.h"

void RegisterRaceTypes(Registry& registry) {
  registry.Component<RaceManager>("RaceManager");
  registry.Component<TrafficLights>("TrafficLights");
  registry.Component<RaceStarter>("RaceStarter");
  registry.Component<FinishLine>("FinishLine");
  registry.Component<LapCounter>("LapCounter");
  registry.Component<Spawner>("Spawner");
  registry.Component<PlaceTracker>("PlaceTracker");
  registry.Component<PlayerProgressTracker>("PlayerProgressTracker");
  registry.Component<LevelProgressBarUpdater>("LevelProgressBarUpdater");
  registry.Component<PlaceTextUpdater>("PlaceTextUpdater");
  registry.Component<RacePositionProgressBar>("RacePositionProgressBar");
  registry.Component<CarDetector>("CarDetector");
  registry.Component<PitstopEnterController>("PitstopEnterController");
}
