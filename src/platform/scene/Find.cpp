/*
 * Walks the components of the loaded scenes for the search templates in Find.h, and copies object
 * trees, placing a copy before its hooks run when a position is given.
 */
#include "platform/scene/Find.h"

#include "platform/content/ContentLoader.h"
#include "platform/scene/SceneRuntime.h"

void ForEachLoadedComponent(bool includeInactive, const std::function<bool(Component*)>& visit) {
  for (Scene* s : SceneRuntime::Get().LoadedScenes()) {
    // The index and the size read afresh each round keep this walk valid when visit adds objects
    // to the scene.
    for (size_t i = 0; i < s->Objects().size(); ++i) {
      GameObject* go = s->Objects()[i].get();
      if (!go->IsAlive() || (!includeInactive && !go->ActiveInHierarchy())) continue;
      for (const auto& c : go->Components()) {
        if (!c->IsAlive()) continue;
        if (!visit(c.get())) return;
      }
    }
  }
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  return ContentLoader::Clone(original, parent, nullptr, true);
}

GameObject* GameObject::Instantiate(const GameObject* original, Vec3 position, Quat rotation,
                                    Transform* parent) {
  if (!original) return nullptr;
  GameObject* go;
  {
    // Lifecycle calls are held back until the copy is placed, so its Awake and OnEnable already
    // see the given position and rotation.
    SceneRuntime::SuppressLifecycle quiet;
    go = ContentLoader::Clone(original, parent, nullptr, false);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
  }
  const Transform* p = go->transform()->Parent();
  if (go->ActiveSelf() && (!p || p->gameObject()->ActiveInHierarchy()))
    SceneRuntime::Get().ActivateTree(go);
  return go;
}
