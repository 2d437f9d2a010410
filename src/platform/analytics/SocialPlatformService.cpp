/*
 * Keeps one started flag: the first Initialize logs a line, repeats are silent, and Reset lets it
 * log again.
 */
#include "platform/analytics/SocialPlatformService.h"

#include "platform/core/Debug.h"

namespace {
bool g_initialized = false;
}

void SocialPlatformService::Initialize() {
  if (g_initialized) return;
  g_initialized = true;
  Debug::Log("social platform: started (local; nothing is shared)");
}
bool SocialPlatformService::IsInitialized() { return g_initialized; }
void SocialPlatformService::Reset() { g_initialized = false; }
