/*
 * Pairs each component class with the name it is registered under in the given registry.
 */
#include "player/RegisterPlayerTypes.h"

#include "platform/content/Registry.h"

// Forward declarations are enough here, so no component header is included; MovePanel and
// MovePanelController instantiate their RegisteredType in their own source files, where the class
// is complete.
class CarHealth;
class CarHitDetector;
class CarPlayer;
class FollowLerp;
class FolloweLerpAtDistance;
class HitDetector;
class HitFlasher;
class MovePanel;
class MovePanelController;

void RegisterPlayerTypes(Registry& registry) {
  registry.Component<CarPlayer>("CarPlayer");
  registry.Component<CarHealth>("CarHealth");
  registry.Component<CarHitDetector>("CarHitDetector");
  registry.Component<HitDetector>("HitDetector");
  registry.Component<HitFlasher>("HitFlasher");
  registry.Component<FollowLerp>("FollowLerp");
  registry.Component<FolloweLerpAtDistance>("FolloweLerpAtDistance");
  registry.Component<MovePanel>("MovePanel");
  registry.Component<MovePanelController>("MovePanelController");
}
