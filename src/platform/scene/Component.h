#pragma once
// A piece of behaviour or data attached to a GameObject.
#include <string>
#include <vector>

#include "platform/scene/Object.h"

class GameObject;
class Transform;
class Behaviour;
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

  /// This component as a Behaviour, or nullptr (cheaper than a dynamic_cast in hot loops).
  virtual Behaviour* AsBehaviour() { return nullptr; }

  /// The registered type of this component, or nullptr for unregistered ones.
  const TypeDesc* Type() const { return _type; }

 private:
  friend class GameObject;
  friend class SceneRuntime;
  GameObject* _gameObject = nullptr;
  const TypeDesc* _type = nullptr;
  bool _destroyPending = false;
};
