#pragma once
// A pool of copies of one component's object. An element is free while its object is
// inactive; users take one with Pop, activate it, and give it back by deactivating it.
// The pool never shrinks and grows by one copy when every element is in use; when no copy
// can be made (the original is gone), Pop returns nothing and the caller skips.
#include <vector>

#include "platform/scene/GameObject.h"

template <class T>
class ObjectPool {
 public:
  ObjectPool(T* original, int size, Transform* parent) : _original(original), _parent(parent) {
    GrowPool(size);
  }

  /// The first free element, still inactive; grows by one when none is free. Null when
  /// every element is in use and no copy can be made.
  T* Pop() {
    for (auto& e : _pool) {
      if (e && !e->gameObject()->ActiveInHierarchy()) return e.Get();
    }
    return GrowPool(1) == 1 ? _pool.back().Get() : nullptr;
  }

  const std::vector<Ref<T>>& Elements() const { return _pool; }

 private:
  void Push(T* obj) {
    obj->gameObject()->SetActive(false);
    _pool.emplace_back(obj);
  }
  // Makes up to `size` copies; returns how many were made (fewer once the original is gone).
  int GrowPool(int size) {
    for (int i = 0; i < size; ++i) {
      if (!_original) return i;
      GameObject* copy = GameObject::Instantiate(_original->gameObject(), _parent.Get());
      T* element = copy ? copy->template GetComponent<T>() : nullptr;
      if (!element) return i;
      Push(element);
    }
    return size;
  }

  std::vector<Ref<T>> _pool;
  Ref<T> _original;
  Ref<Transform> _parent;
};
