#pragma once
// A pool of copies of a template object, made at the root of the active scene.
// Free means inactive; GetFromPool grows by one copy when none is free.
#include <vector>

#include "platform/scene/GameObject.h"

class Pool {
 public:
  Pool(GameObject* templateObject, int size);
  /// The first inactive element, in creation order; the caller activates it.
  GameObject* GetFromPool();
  const std::vector<Ref<GameObject>>& Elements() const { return _pool; }
  int Size() const { return _size; }

 private:
  void InitPool();
  GameObject* MakeCopy();

  int _size = 0;
  std::vector<Ref<GameObject>> _pool;
  Ref<GameObject> _template;
};
