/*
 * Checks two flags, the setting and the started state, then appends the event straight to a file
 * with the current game time. The file object is built on first use and outlives Reset, which
 * restores only the flags.
 */
#include "platform/analytics/DesignEventService.h"

#include "platform/analytics/JsonLinesFile.h"
#include "platform/time/Time.h"

namespace {
bool g_enabled = true;
bool g_initialized = false;
JsonLinesFile& File() {
  static JsonLinesFile file(DesignEventService::FileName);
  return file;
}
}  // namespace

void DesignEventService::Configure(bool enabled) { g_enabled = enabled; }
void DesignEventService::Initialize() { g_initialized = true; }
bool DesignEventService::IsInitialized() { return g_initialized; }

void DesignEventService::NewDesignEvent(const std::string& eventId) {
  if (!g_enabled || !g_initialized) return;
  File().Append({{"gameTime", Time::GameTime()}, {"id", eventId}});
}

void DesignEventService::Reset() {
  g_enabled = true;
  g_initialized = false;
}
