#include "support/SceneTestContext.h"

#include "game/RegisterGameTypes.h"
#include "platform/Services.h"
#include "platform/core/Random.h"
#include "platform/time/Time.h"

SceneTestContext::SceneTestContext(const std::string& contentRoot) {
  Runtime::Shutdown();
  Runtime::SetContentRoot(contentRoot);
  static bool registered = false;
  if (!registered) {
    RegisterGameTypes(Registry::Global());
    registered = true;
  }
  InstallPlatformServices();
  Random::Seed(1234);
  Events().clear();
}

SceneTestContext::~SceneTestContext() { Runtime::Shutdown(); }

Scene* SceneTestContext::Load(const std::string& json, const std::string& name) {
  return SceneManager::LoadSceneJson(json, name, LoadSceneMode::Additive);
}

void SceneTestContext::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Runtime::Frame(dt);
}

void SceneTestContext::Simulate(float seconds, float dt) {
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  Step(frames, dt);
}

GameObject* SceneTestContext::Find(const std::string& path) const {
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
