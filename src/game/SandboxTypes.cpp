/*
 * Registers the two sandbox components under their names; forward declarations are enough here, so
 * neither component's header is included.
 */
#include "game/SandboxTypes.h"

#include "platform/content/Registry.h"

class SandboxAxisReadout;
class SandboxClickCounter;

void RegisterSandboxTypes(Registry& registry) {
  registry.Component<SandboxAxisReadout>("SandboxAxisReadout");
  registry.Component<SandboxClickCounter>("SandboxClickCounter");
}
