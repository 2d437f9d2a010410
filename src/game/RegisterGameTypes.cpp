#include "game/RegisterGameTypes.h"

#include "core/RegisterCoreTypes.h"
#include "platform/content/Registry.h"
#include "platform/RegisterPlatformTypes.h"

void RegisterGameTypes(Registry& registry) {
  RegisterPlatformTypes(registry);
  RegisterCoreTypes(registry);
}
