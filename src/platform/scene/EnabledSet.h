#pragma once
// The enabled instances of one component type, kept current by the instances themselves
// (Add from OnEnable, Remove from OnDisable), so a system that needs them each frame reads
// this list instead of searching the loaded scenes by type.
#include <algorithm>
#include <vector>

template <class T>
class EnabledSet {
 public:
  /// In the order they were enabled.
  static const std::vector<T*>& All() { return s_all; }
  static void Add(T* item) {
    if (std::find(s_all.begin(), s_all.end(), item) == s_all.end()) s_all.push_back(item);
  }
  static void Remove(T* item) { std::erase(s_all, item); }

 private:
  static inline std::vector<T*> s_all;
};
