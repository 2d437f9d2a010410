/*
 * Forwards the public runtime calls to the single SceneRuntime, which holds the state and runs the
 * frame. Application events take a longer path: they gather the active behaviours as weak handles,
 * then call the hook on each one still alive. Systems are kept as raw pointers, so a caller must
 * remove one before destroying it.
 */
#include "platform/scene/Runtime.h"

#include <algorithm>

#include "platform/content/ContentLoader.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/time/Time.h"

void Runtime::SetContentRoot(const std::string& dir) {
  auto& rt = SceneRuntime::Get();
  rt.contentRoot = dir;
  rt.ResetBuildList();
}
const std::string& Runtime::ContentRoot() { return SceneRuntime::Get().contentRoot; }
void Runtime::Frame(float realSeconds) { SceneRuntime::Get().Frame(realSeconds); }
void Runtime::AddSystem(RuntimeSystem* s) {
  SceneRuntime& rt = SceneRuntime::Get();
  rt.systems.push_back(s);
  // Handed over at once, because BuildList and ResetBuildList notify just the systems registered
  // at that moment.
  s->LayerCollisionsLoaded(rt.IgnoredCollisions());
}
void Runtime::RemoveSystem(RuntimeSystem* s) {
  auto& v = SceneRuntime::Get().systems;
  v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

namespace {
template <class F>
void ForEachActiveBehaviour(F&& f) {
  // Collect first: a handler may load, unload or destroy.
  std::vector<Ref<Behaviour>> targets;
  for (Scene* s : SceneRuntime::Get().LoadedScenes())
    for (const auto& go : s->Objects())
      for (const auto& c : go->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
          if (b->IsActiveAndEnabled()) targets.emplace_back(b);
  // A target destroyed by an earlier handler reads as null here and is skipped; one merely
  // disabled since the collection still gets the call.
  for (auto& b : targets)
    if (b) f(b.Get());
}
}  // namespace

void Runtime::SendFocus(bool hasFocus) {
  ForEachActiveBehaviour([&](Behaviour* b) { b->OnApplicationFocus(hasFocus); });
}
void Runtime::SendPause(bool paused) {
  ForEachActiveBehaviour([&](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Runtime::SendQuit() {
  ForEachActiveBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
}
void Runtime::RequestQuit() { SceneRuntime::Get().quitRequested = true; }
bool Runtime::QuitRequested() { return SceneRuntime::Get().quitRequested; }
bool Runtime::IsPlaying() { return SceneRuntime::Get().playing; }
void Runtime::SetPlaying(bool p) { SceneRuntime::Get().playing = p; }

void Runtime::Shutdown() {
  SceneRuntime::Get().Shutdown();
  // Hooks run while the scenes shut down, so content and clock are reset after them.
  ContentLoader::Reset();
  Time::Reset();
}

size_t Runtime::UpdateListSize() { return SceneRuntime::Get().UpdateCount(); }
