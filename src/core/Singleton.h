#pragma once
// One-per-scene component base: the first component of type T answers Instance();
// a second one created while the first lives removes itself. A slot whose component
// was destroyed (its scene unloaded) reads empty, and the next Instance() searches anew.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

template <class T>
class Singleton : public Behaviour {
 public:
  static T* Instance() {
    if (!instance) instance = FindObjectOfType<T>();
    return instance.Get();
  }

  void Awake() override {
    if (!instance) {
      instance = static_cast<T*>(this);
    } else if (instance.Get() != static_cast<T*>(this)) {
      DestroySelf();
    }
  }

 protected:
  static inline Ref<T> instance;

 private:
  // Removes this component only; its object and the object's other components stay.
  void DestroySelf() {
    if (Runtime::IsPlaying())
      GameObject::Destroy(this);
    else
      GameObject::DestroyImmediate(this);
  }
};
