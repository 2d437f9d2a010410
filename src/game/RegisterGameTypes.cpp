/*
 * Fills one registry with the game's types by handing it in turn to a registration function for
 * each area, from the platform to the menu.
 */
#include "game/RegisterGameTypes.h"

#include "ai/RegisterAiTypes.h"
#include "analytics/RegisterAnalyticsTypes.h"
#include "core/RegisterCoreTypes.h"
#include "effects/RegisterEffectsGameTypes.h"
#include "game/SandboxTypes.h"
#include "garage/RegisterGarageTypes.h"
#include "garage/RegisterRewardTypes.h"
#include "menu/RegisterMenuTypes.h"
#include "pitstop/RegisterPitstopTypes.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/content/Registry.h"
#include "player/RegisterPlayerTypes.h"
#include "progress/RegisterProgressTypes.h"
#include "race/RegisterRaceTypes.h"
#include "scenes/RegisterScenesTypes.h"
#include "tutorial/RegisterTutorialTypes.h"

// Only forwards the registry and keeps nothing itself. A new group of types needs its own call
// here, because including its header registers nothing through this function.
void RegisterGameTypes(Registry& registry) {
  RegisterPlatformTypes(registry);
  RegisterCoreTypes(registry);
  RegisterProgressTypes(registry);
  RegisterSandboxTypes(registry);
  RegisterRaceTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterAiTypes(registry);
  RegisterPitstopTypes(registry);
  RegisterGarageTypes(registry);
  RegisterRewardTypes(registry);
  RegisterScenesTypes(registry);
  RegisterTutorialTypes(registry);
  RegisterAnalyticsTypes(registry);
  RegisterEffectsGameTypes(registry);
  RegisterMenuTypes(registry);
}
