#include "platform/RegisterPlatformTypes.h"

#include "platform/content/Registry.h"

void RegisterPlatformTypes(Registry& registry) { (void)registry; }
