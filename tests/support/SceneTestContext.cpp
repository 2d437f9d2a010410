/*
 * Builds and tears down the runtime around one test, and drives it frame by frame. The constructor
 * clears state left by an earlier context, while the event list, scratch folder and written
 * content folders are static and outlive each instance. Simulate turns seconds into frames for
 * Step, which advances the runtime.
 */
#include "support/SceneTestContext.h"

#include "game/RegisterGameTypes.h"
#include "platform/Services.h"
#include "platform/content/Registry.h"
#include "platform/core/Random.h"
#include "platform/persist/DataFolder.h"
#include "progress/GameSettings.h"
#include "progress/PlayerStats.h"
#include "progress/SaveSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include "platform/time/Time.h"

SceneTestContext::SceneTestContext(const std::string& contentRoot) {
  Runtime::Shutdown();
  Runtime::SetContentRoot(contentRoot);
  // The types go into a global registry, so one registration serves the whole process.
  static bool registered = false;
  if (!registered) {
    RegisterGameTypes(Registry::Global());
    registered = true;
  }
  InstallPlatformServices();
  Random::Seed(1234);
  // Scenes with a save handler save as they go: into a scratch folder, never the user's.
  DataFolder::SetOverride(ScratchDataDir());
  SaveSystem::Reset();
  GameSettings::Reset();
  PlayerStats::Reset();
  Events().clear();
}

SceneTestContext::~SceneTestContext() {
  // Runs while the override still stands, so a save made during shutdown would not reach the
  // user's folder.
  Runtime::Shutdown();
  DataFolder::SetOverride("");
}

std::string SceneTestContext::ScratchDataDir() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pitlane-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl then holds the real folder name.
    if (!mkdtemp(tmpl.data())) return std::string("/tmp/pitlane-test");
    return tmpl;
  }();
  return dir;
}

Scene* SceneTestContext::Load(const std::string& json, const std::string& name) {
  return SceneManager::LoadSceneJson(json, name, LoadSceneMode::Additive);
}

void SceneTestContext::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Runtime::Frame(dt);
}

void SceneTestContext::Simulate(float seconds, float dt) {
  // Rounds to the nearest frame: 1 s at 0.03 gives 33.3, so 33 frames.
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  Step(frames, dt);
}

GameObject* SceneTestContext::Find(const std::string& path) const {
  // With the same path in two scenes, the lower scene index wins.
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (GameObject* go = SceneManager::GetSceneAt(i)->Find(path)) return go;
  return nullptr;
}

std::vector<std::string>& SceneTestContext::Events() {
  static std::vector<std::string> events;
  return events;
}

std::string SceneTestContext::FixturePath(const std::string& name) {
  return std::string(PITLANE_FIXTURES_DIR) + "/" + name;
}

std::string SceneTestContext::ScratchContent(
    const std::string& tag, const std::vector<std::pair<std::string, std::string>>& files) {
  static std::map<std::string, std::string> written;
  // The tag alone is the key: a repeated tag returns the first folder and ignores `files`. A
  // failed creation is remembered too, as an empty string.
  auto it = written.find(tag);
  if (it != written.end()) return it->second;
  std::string tmpl =
      (std::filesystem::temp_directory_path() / ("pitlane-" + tag + "-XXXXXX")).string();
  if (!mkdtemp(tmpl.data())) return written[tag] = std::string();
  const std::filesystem::path dir(tmpl);
  for (const auto& [file, text] : files) {
    // ofstream creates no folders, so nested paths need theirs made first.
    std::filesystem::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << text;
  }
  return written[tag] = tmpl;
}
