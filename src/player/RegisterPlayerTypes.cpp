#include "player/RegisterPlayerTypes.h"

#include "platform/content/Registry.h"
#include "player/CarHealth.h"
#include "player/CarHitDetector.h"
#include "player/CarPlayer.h"
#include "player/FollowLerp.h"
#include "player/FolloweLerpAtDistance.h"
#include "player/HitDetector.h"
#include "player/HitFlasher.h"
#include "player/MovePanel.h"
#include "player/MovePanelController.h"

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
