#pragma once
// Finding components in all loaded scenes, in load order and creation order.
#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"

/// Calls `visit` for each component of every loaded scene until it returns false.
void ForEachLoadedComponent(bool includeInactive, const std::function<bool(Component*)>& visit);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachLoadedComponent(includeInactive, [&](Component* c) {
    found = dynamic_cast<T*>(c);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  ForEachLoadedComponent(includeInactive, [&](Component* c) {
    if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
    return true;
  });
  return out;
}
