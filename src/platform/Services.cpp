#include "platform/Services.h"

#include "platform/scene/Runtime.h"

void InstallPlatformServices(const ServiceOptions& options) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  (void)options;
  // Each service adds its system here, in frame order: input first.
}
