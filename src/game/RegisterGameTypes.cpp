#include "game/RegisterGameTypes.h"

#include "core/RegisterCoreTypes.h"
#include "platform/content/Registry.h"
#include "platform/RegisterPlatformTypes.h"
#include "progress/RegisterProgressTypes.h"

void RegisterGameTypes(Registry& registry) {
  RegisterPlatformTypes(registry);
  RegisterCoreTypes(registry);
  RegisterProgressTypes(registry);
}
