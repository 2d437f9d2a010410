/*
 * Pairs each of the race's component classes with a name in the registry. A further component
 * needs two entries here: its forward declaration and its Component line.
 */
#include "race/RegisterRaceTypes.h"

#include "platform/content/Registry.h"

// Bare declarations are enough, since the classes serve only as template arguments below.
class CarDetector;
class FinishLine;
class LapCounter;
class LevelProgressBarUpdater;
class PitstopEnterController;
class PlaceTextUpdater;
class PlaceTracker;
class PlayerProgressTracker;
class RaceManager;
class RacePositionProgressBar;
class RaceStarter;
class Spawner;
class TrafficLights;

// The strings match the class names by hand only: renaming a class does not change the name it is
// registered under.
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
