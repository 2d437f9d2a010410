#pragma once
// A pool of copies of one component's object. An element is free while its object is
// inactive; users take one with Pop, activate it, and give it back by deactivating it.
// The pool never shrinks and grows by one copy when every element is in use.
#include <vector>

#include "platform/scene/GameObject.h"

template <class T>
class ObjectPool {
 public:
  ObjectPool(T* original, int size, Transform* parent) : _original(original), _parent(parent) {
    GrowPool(size);
  }

  /// The first free element, still inactive; grows by one when none is free.
  T* Pop() {
    for (;;) {
      for (auto& e : _pool) {
        if (e && !e->gameObject()->ActiveInHierarchy()) return e.Get();
      }
      GrowPool(1);
    }
  }

  const std::vector<Ref<T>>& Elements() const { return _pool; }

 private:
  void Push(T* obj) {
    obj->gameObject()->SetActive(false);
    _pool.emplace_back(obj);
  }
  void GrowPool(int size) {
    for (int i = 0; i < size; ++i) {
      GameObject* copy =
          GameObject::Instantiate(_original ? _original->gameObject() : nullptr, _parent.Get());
      if (!copy) return;
      Push(copy->template GetComponent<T>());
    }
  }

  std::vector<Ref<T>> _pool;
  Ref<T> _original;
  Ref<Transform> _parent;
};
