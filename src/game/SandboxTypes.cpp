/*
 * Enters two component types in the registry, each under a string equal to its class name.
 */
#include "game/SandboxTypes.h"

#include "game/SandboxAxisReadout.h"
#include "game/SandboxClickCounter.h"
#include "platform/content/Registry.h"

void RegisterSandboxTypes(Registry& registry) {
  registry.Component<SandboxAxisReadout>("SandboxAxisReadout");
  registry.Component<SandboxClickCounter>("SandboxClickCounter");
}
