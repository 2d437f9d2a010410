#pragma once
// Set-up shared by the benchmarks that run whole game scenes headless: every game type
// registered, the platform's services installed, quiet logs, a scratch data folder.
#include "game/RegisterGameTypes.h"
#include "platform/Services.h"
#include "platform/content/Registry.h"
#include "platform/core/Debug.h"
#include "platform/persist/DataFolder.h"

inline void ReadyGameRuntime() {
  static const bool ready = [] {
    RegisterGameTypes(Registry::Global());
    InstallPlatformServices();
    Debug::SetLevel(LogLevel::Error);
    DataFolder::SetOverride("/tmp/pitlane-bench");
    return true;
  }();
  (void)ready;
}
