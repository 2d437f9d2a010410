// The content loader on any text as a scene file, with every game type registered and
// the shipped content folder for templates and assets: it builds the scene (waking its
// objects) or throws ContentError, and never crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/RegisterGameTypes.h"
#include "platform/Services.h"
#include "platform/content/Registry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/persist/DataFolder.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace {
void SetUpOnce() {
  static const bool ready = [] {
    Debug::SetLevel(LogLevel::Off);
    RegisterGameTypes(Registry::Global());
    // Objects that save as they wake save into a scratch folder, never the user's.
    char folder[] = "/tmp/pitlane-fuzz-XXXXXX";
    DataFolder::SetOverride(mkdtemp(folder) ? folder : "/tmp");
    return true;
  }();
  (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  Runtime::Shutdown();  // also forgets loaded templates and assets
  Runtime::SetContentRoot(PITLANE_CONTENT_DIR);
  InstallPlatformServices({true});
  try {
    SceneManager::LoadSceneJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                LoadSceneMode::Single);
  } catch (const ContentError&) {
    // refused with a reason: what bad content should get
  }
  Runtime::Shutdown();
  return 0;
}
