#pragma once
// A piece of behaviour or data attached to a GameObject.
#include <string>
#include <vector>

#include "platform/scene/Object.h"

class GameObject;
class Transform;
struct TypeDesc;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// The registered type of this component, or nullptr for unregistered ones.
  const TypeDesc* Type() const { return _type; }

 private:
  friend class GameObject;
  friend class SceneRuntime;
  GameObject* _gameObject = nullptr;
  const TypeDesc* _type = nullptr;
  bool _destroyPending = false;
};
