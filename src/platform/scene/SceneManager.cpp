/*
 * Turns scene numbers, files and JSON text into loaded scenes and answers queries about the scenes
 * SceneRuntime holds. Immediate loads read and build in one call; background loads queue a
 * PendingLoad, and a later frame reaches the same BuildFromJson through CompleteLoad. Unload
 * requests are queued too. Scene numbers index the list read from build.json.
 */
#include "platform/scene/SceneManager.h"

#include <filesystem>

#include "platform/host/Host.h"

#include "platform/content/ContentLoader.h"
#include "platform/core/ContentError.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/time/Time.h"

namespace {
std::string NameOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Valid numbers run from 0 to size - 1: with three scenes, 2 passes and 3 throws. The reference
// points into a list that is refilled after a content folder change, so the loading calls keep a
// copy.
const std::string& PathOf(int buildIndex) {
  auto& list = SceneRuntime::Get().BuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size()))
    throw ContentError("build.json: no scene number " + std::to_string(buildIndex) +
                       " (the list has " + std::to_string(list.size()) + ")");
  return list[static_cast<size_t>(buildIndex)];
}

void UnloadAllForSingle() {
  auto& rt = SceneRuntime::Get();
  while (!rt.Scenes().empty()) rt.UnloadNow(rt.Scenes().back().get());
  // UnloadNow changes the active scene just when it is the one removed; this also covers an active
  // scene outside the list.
  rt.active = nullptr;
}
}  // namespace

Scene* SceneRuntime::BuildFromJson(const nlohmann::json& doc, const std::string& path,
                                   const std::string& name, int buildIndex, LoadSceneMode mode) {
  // The JSON is already parsed here, so an unreadable file leaves the current scenes in place. An
  // error during Build comes after they are gone.
  if (mode == LoadSceneMode::Single) UnloadAllForSingle();
  Scene* s = NewScene(name, buildIndex, path);
  if (mode == LoadSceneMode::Single) active = s;
  try {
    ContentLoader::Build(s, doc, path);
  } catch (...) {
    // Without this a half-built scene would stay listed as loaded after the error reaches the
    // caller.
    UnloadNow(s);
    throw;
  }
  return s;
}

void SceneRuntime::CompleteLoad(const nlohmann::json& doc, const std::string& path, int buildIndex,
                                LoadSceneMode mode) {
  BuildFromJson(doc, path, NameOf(path), buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto& rt = SceneRuntime::Get();
  const std::string path = PathOf(buildIndex);
  SceneRuntime::PendingLoad l;
  l.op = std::make_shared<AsyncOperation>();
  l.buildIndex = buildIndex;
  l.mode = mode;
  // ProcessSceneOps waits for a higher frame count: a request made in frame 10 completes at the
  // end of frame 11 at the earliest.
  l.requestFrame = Time::FrameCount();
  l.path = path;
  // Reading and parsing happen off the main thread where the host has threads (on the
  // web, at the end of the frame); building happens in the frame.
  l.parsed = Host::Background([path] { return ContentLoader::ReadJson(path); });
  // Shared with the queue, so the caller sees the completion; taken before the move below hands
  // the members on.
  auto op = l.op;
  rt.pendingLoads.push_back(std::move(l));
  return op;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const std::string path = PathOf(buildIndex);
  return SceneRuntime::Get().BuildFromJson(ContentLoader::ReadJson(path), path, NameOf(path),
                                           buildIndex, mode);
}

Scene* SceneManager::LoadSceneFile(const std::string& path, LoadSceneMode mode) {
  auto& list = SceneRuntime::Get().BuildList();
  // Stays -1 for an unlisted file. If the list names the path twice, the last number wins.
  int index = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == path) index = static_cast<int>(i);
  return SceneRuntime::Get().BuildFromJson(ContentLoader::ReadJson(path), path, NameOf(path), index,
                                           mode);
}

Scene* SceneManager::LoadSceneJson(const std::string& json, const std::string& name,
                                   LoadSceneMode mode, int buildIndex) {
  return SceneRuntime::Get().BuildFromJson(ContentLoader::ParseJson(json, name), name, name,
                                           buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  // Also reached when no loaded scene has the requested number; the operation completes at once,
  // so a polling caller does not wait forever.
  if (!scene) {
    SceneRuntime::Get().SetOp(*op, true);
    return op;
  }
  // ProcessSceneOps looks this pointer up among the loaded scenes before using it and skips it
  // when it is no longer there.
  SceneRuntime::Get().pendingUnloads.push_back({op, scene});
  return op;
}

Scene* SceneManager::CreateScene(const std::string& name) {
  return SceneRuntime::Get().NewScene(name, -1, "");
}

Scene* SceneManager::GetActiveScene() { return SceneRuntime::Get().active; }
void SceneManager::SetActiveScene(Scene* scene) {
  if (scene) SceneRuntime::Get().active = scene;
}
int SceneManager::ActiveSceneIndex() {
  Scene* s = SceneRuntime::Get().active;
  return s ? s->BuildIndex() : -1;
}
int SceneManager::SceneCount() { return static_cast<int>(SceneRuntime::Get().Scenes().size()); }
Scene* SceneManager::GetSceneAt(int i) {
  auto& v = SceneRuntime::Get().Scenes();
  if (i < 0 || i >= static_cast<int>(v.size())) return nullptr;
  return v[static_cast<size_t>(i)].get();
}
// Scenes loaded twice share a number; the one loaded first is returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : SceneRuntime::Get().Scenes())
    if (s->BuildIndex() == buildIndex) return s.get();
  return nullptr;
}
int SceneManager::SceneCountInBuildSettings() {
  return static_cast<int>(SceneRuntime::Get().BuildList().size());
}
std::string SceneManager::ScenePathByBuildIndex(int buildIndex) { return PathOf(buildIndex); }
int SceneManager::BuildIndexByScenePath(const std::string& path) {
  const auto& list = SceneRuntime::Get().BuildList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == path) return static_cast<int>(i);
  return -1;
}
