/*
 * Builds game objects and keeps the object tree, the scenes' root lists and the active state in
 * step. A new object is attached to a scene first and activated after that. SetActive and
 * SetParent change a flag or a link, then hand the tree to SceneRuntime if its active state has to
 * follow, which is skipped while the lifecycle is suppressed. Destruction goes through
 * SceneRuntime as well, and the lookups walk components, children and roots in list order.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneRuntime.h"

// The transform is the first entry in _components, which owns it; _transform is a plain pointer to
// the same object.
GameObject::GameObject(std::string name) : _name(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->_gameObject = this;
  _transform = t.get();
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
  auto& rt = SceneRuntime::Get();
  // Without a scene the object goes to the active one, and if there is none either, a new
  // "Untitled" scene is made.
  if (!scene) scene = rt.active;
  if (!scene) scene = rt.NewScene("Untitled", -1, "");
  std::unique_ptr<GameObject> go(new GameObject(name));
  GameObject* raw = go.get();
  rt.AttachRoot(scene, std::move(go));
  if (scene != rt.TemplateScene() && !rt.LifecycleSuppressed()) rt.ActivateTree(raw);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  auto& rt = SceneRuntime::Get();
  if (rt.LifecycleSuppressed() || !_scene || _scene == rt.TemplateScene()) return;
  // Under an inactive parent, switching on only records the flag; the object becomes active when
  // the parent does.
  const bool parentActive =
      !_transform->_parent || _transform->_parent->gameObject()->_activeInHierarchy;
  if (active && parentActive) rt.ActivateTree(this);
  if (!active) rt.DeactivateTree(this);
}

Component* GameObject::AddComponentRaw(std::unique_ptr<Component> c, const TypeDesc* type,
                                       uint8_t hooks) {
  c->_gameObject = this;
  c->_type = type;
  Component* raw = c.get();
  _components.push_back(std::move(c));
  // Owner, type, list entry and hook bits are all in place before AwakeAndEnable, so code run from
  // there can already find the component on its object.
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    b->_hooks = hooks;
    auto& rt = SceneRuntime::Get();
    if (_activeInHierarchy && !rt.LifecycleSuppressed()) rt.AwakeAndEnable(b);
  }
  return raw;
}

void GameObject::CollectComponents(const std::type_info&, bool recurse, bool includeInactive,
                                   void* (*cast)(Component*), std::vector<void*>& out,
                                   bool firstOnly) const {
  // Objects in the template scene are not activated on creation, so they are exempt from this
  // test; the loop below still skips their switched-off children.
  if (!includeInactive && !_activeInHierarchy && _scene != SceneRuntime::Get().TemplateScene())
    return;
  for (const auto& c : _components) {
    if (void* p = cast(c.get())) {
      out.push_back(p);
      if (firstOnly) return;
    }
  }
  if (!recurse) return;
  for (Transform* t : _transform->_children) {
    GameObject* g = t->gameObject();
    if (!includeInactive && !g->_activeSelf) continue;
    g->CollectComponents(typeid(void), true, includeInactive, cast, out, firstOnly);
    // This tests the shared list, so with firstOnly the caller must pass `out` in empty. The
    // search is depth first, an object's own components before its children's.
    if (firstOnly && !out.empty()) return;
  }
}

void GameObject::Destroy(GameObject* obj) {
  // Null and already dead objects are ignored here, whereas DestroyImmediate passes its argument
  // straight on.
  if (obj && obj->IsAlive()) SceneRuntime::Get().QueueDestroy(obj);
}
void GameObject::Destroy(Component* c) {
  if (c && c->IsAlive()) SceneRuntime::Get().QueueDestroy(c);
}
void GameObject::DestroyImmediate(GameObject* obj) { SceneRuntime::Get().DestroyNow(obj); }
void GameObject::DestroyImmediate(Component* c) { SceneRuntime::Get().DestroyNow(c); }

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  auto& rt = SceneRuntime::Get();
  if (obj->_transform->_parent) {
    Debug::LogWarning("DontDestroyOnLoad works on root objects only: '" + obj->Name() + "'");
    return;
  }
  rt.MoveToScene(obj, rt.DontDestroyScene());
}

// ---------------------------------------------------------------- Transform hierarchy

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == _parent) return;
  // Parenting under a descendant would close a loop that walks up or down the tree could not
  // leave.
  if (parent && parent->IsChildOf(this)) {
    Debug::LogWarning("cannot parent '" + gameObject()->Name() + "' under its own descendant");
    return;
  }
  auto& rt = SceneRuntime::Get();
  GameObject* go = gameObject();
  // The world pose is read before the link changes, since afterwards it would be worked out from
  // the new parent.
  const Vec3 wp = Position();
  const Quat wr = Rotation();
  const Vec3 ws = LossyScale();
  if (_parent) {
    auto& ch = _parent->_children;
    ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
  } else {
    rt.RemoveRoot(go);
  }
  _parent = parent;
  if (parent) {
    Scene* target = parent->gameObject()->GetScene();
    if (target != go->GetScene()) {
      // Re-home the subtree's storage in the parent's scene first.
      rt.InsertRoot(go, 0);
      rt.MoveToScene(go, target);
      // The object was listed as a root only for the move. From here on its parent's _children
      // lists it, and staying in both would make it turn up twice.
      rt.RemoveRoot(go);
    }
    parent->_children.push_back(this);
  } else {
    rt.InsertRoot(go, 1 << 30);
  }
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale 6 under a parent of scale 2 gives a local 3. On an axis where the parent's scale
    // is 0, the world value is kept to avoid dividing by zero.
    const Vec3 ps = parent ? parent->LossyScale() : Vec3(1);
    _localScale = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  Invalidate();
  if (rt.LifecycleSuppressed() || go->GetScene() == rt.TemplateScene()) return;
  // Only a change of state is acted on: moving between two active parents activates and
  // deactivates nothing.
  const bool shouldBeActive =
      go->_activeSelf && (!parent || parent->gameObject()->ActiveInHierarchy());
  if (shouldBeActive && !go->_activeInHierarchy) rt.ActivateTree(go);
  if (!shouldBeActive && go->_activeInHierarchy) rt.DeactivateTree(go);
}

void Transform::SetSiblingIndex(int index) {
  if (_parent) {
    auto& ch = _parent->_children;
    ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    // The index counts places after the removal: moving A to 1 in A, B, C leaves B, C and then
    // gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(ch.size()));
    ch.insert(ch.begin() + index, this);
  } else if (gameObject()->GetScene()) {
    SceneRuntime::Get().InsertRoot(gameObject(), index);
  }
}

// Under a parent the huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// ---------------------------------------------------------------- Scene

std::vector<GameObject*> Scene::RootObjects() const {
  if (!_needsSweep) return _roots;
  // Inside a batch of destroys: the dead are still listed until the sweep.
  std::vector<GameObject*> alive;
  for (GameObject* r : _roots)
    if (r->IsAlive()) alive.push_back(r);
  return alive;
}

GameObject* Scene::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  // "A/B/C" looks for a root named "A" and asks its transform for "B/C". If that fails, the next
  // root of the same name is tried.
  for (GameObject* r : _roots) {
    if (!r->IsAlive() || r->Name() != first) continue;
    if (slash == std::string::npos) return r;
    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}
