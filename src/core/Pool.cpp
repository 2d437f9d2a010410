/*
 * Fills itself with inactive copies up front, then lends out the first inactive one. Until the
 * caller activates it, another request returns the same object.
 */
#include "core/Pool.h"

Pool::Pool(GameObject* templateObject, int size) : _size(size), _template(templateObject) {
  InitPool();
}

GameObject* Pool::MakeCopy() {
  GameObject* copy = GameObject::Instantiate(_template.Get());
  if (!copy) return nullptr;
  copy->SetActive(false);
  _pool.emplace_back(copy);
  return copy;
}

void Pool::InitPool() {
  _pool.clear();
  for (int i = 0; i < _size; ++i) MakeCopy();
}

GameObject* Pool::GetFromPool() {
  for (auto& e : _pool)
    if (e && !e->ActiveInHierarchy()) return e.Get();
  return MakeCopy();
}
