#include "core/RegisterCoreTypes.h"

#include "core/EntityData.h"
#include "platform/content/Registry.h"

void RegisterCoreTypes(Registry& registry) { registry.AssetType<EntityData>("EntityData"); }
