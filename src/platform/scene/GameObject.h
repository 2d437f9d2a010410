#pragma once
// A node of a scene: name, layer, active flag, a Transform and components.
// Scenes own their objects; everyone else holds Ref<GameObject>.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/BehaviourHooks.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class Scene;

class GameObject : public Object {
 public:
  /// A new active object at the root of `scene` (the active scene when nullptr).
  static GameObject* Create(const std::string& name, Scene* scene = nullptr);
  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(const std::string& name) { _name = name; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  /// Activation propagates to children: OnEnable/OnDisable (and a first Awake) follow.
  void SetActive(bool active);
  Transform* transform() const { return _transform; }
  Scene* GetScene() const { return _scene; }

  template <class T>
  T* AddComponent();
  /// First component of type T (or implementing interface T), or nullptr.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Searches this object, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Searches this object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  /// Deferred: the object and its subtree go at the end of the frame.
  static void Destroy(GameObject* obj);
  static void Destroy(Component* component);
  /// At once. Use with care inside traversals (the runtime tolerates it).
  static void DestroyImmediate(GameObject* obj);
  static void DestroyImmediate(Component* component);
  /// Copies an object tree (a template or a live object) with its components and field
  /// values; references inside the copied tree point into the copy.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation,
                                 Transform* parent = nullptr);
  /// Keeps the object (a root) alive across scene loads that replace all scenes.
  static void DontDestroyOnLoad(GameObject* obj);

  /// Adds an already constructed component (registry and cloning use this).
  Component* AddComponentRaw(std::unique_ptr<Component> c, const TypeDesc* type, uint8_t hooks);

 private:
  friend class SceneRuntime;
  friend class Transform;
  explicit GameObject(std::string name);
  void CollectComponents(const std::type_info& t, bool recurse, bool includeInactive,
                         void* (*cast)(Component*), std::vector<void*>& out, bool firstOnly) const;

  std::string _name;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyPending = false;
  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
};

namespace detail {
template <class T>
void* CastComponent(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);
  } else {
    return dynamic_cast<T*>(c);  // an interface the component implements
  }
}
}  // namespace detail

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  return static_cast<T*>(AddComponentRaw(std::make_unique<T>(), nullptr, detail::HookFlags<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components) {
    if (auto* p = dynamic_cast<T*>(c.get())) return p;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : _components)
    if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<void*> out;
  CollectComponents(typeid(T), true, includeInactive, &detail::CastComponent<T>, out, true);
  return out.empty() ? nullptr : static_cast<T*>(out.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<void*> out;
  CollectComponents(typeid(T), true, includeInactive, &detail::CastComponent<T>, out, false);
  std::vector<T*> typed;
  typed.reserve(out.size());
  for (void* p : out) typed.push_back(static_cast<T*>(p));
  return typed;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = _transform; t; t = t->Parent()) {
    if (auto* p = t->gameObject()->GetComponent<T>()) return p;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}
