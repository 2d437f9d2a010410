#include "platform/effects/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/content/RegisteredType.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneRuntime.h"

namespace {
// Every listener that exists, so the per-frame question "is anyone listening?" need not
// walk every component of every loaded scene. Never destroyed: listeners of scenes still
// loaded at exit are destroyed with the scene runtime, after other statics are gone.
std::vector<AudioListener*>& Listeners() {
  static auto* all = new std::vector<AudioListener*>;
  return *all;
}

bool InLoadedScene(const AudioListener* l) {
  const GameObject* go = l->gameObject();
  if (!l->IsAlive() || !go || !go->IsAlive() || !go->ActiveInHierarchy()) return false;
  const auto scenes = SceneRuntime::Get().LoadedScenes();
  return std::find(scenes.begin(), scenes.end(), go->GetScene()) != scenes.end();
}
}  // namespace

AudioListener::AudioListener() { Listeners().push_back(this); }

AudioListener::~AudioListener() {
  auto& all = Listeners();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

AudioListener* AudioListener::Active() {
  // With no enabled listener, or exactly one that a scene walk would also find, the answer
  // is plain; several at once take the walk, which knows the scenes' order.
  AudioListener* only = nullptr;
  int enabled = 0;
  for (AudioListener* l : Listeners())
    if (l->IsActiveAndEnabled()) {
      only = l;
      ++enabled;
    }
  if (enabled == 0) return nullptr;
  if (enabled == 1 && InLoadedScene(only)) return only;
  for (AudioListener* l : FindObjectsOfType<AudioListener>())
    if (l->IsActiveAndEnabled()) return l;
  return nullptr;
}

template struct RegisteredType<AudioListener>;
