#pragma once
// A loaded scene: its number in the build list, its name, and the objects it owns.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
 public:
  int BuildIndex() const { return _buildIndex; }
  const std::string& Name() const { return _name; }
  const std::string& Path() const { return _path; }
  bool IsLoaded() const { return _loaded; }
  /// Counts the scenes made since the start, never reused: tells a scene from a later
  /// one that happens to live at the same address with the same build index.
  uint64_t LoadNumber() const { return _loadNumber; }
  /// Root objects in sibling order.
  std::vector<GameObject*> RootObjects() const;
  /// Every object of the scene, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
  /// A root object by name, or a path "Root/Child/Leaf"; nullptr when absent.
  GameObject* Find(const std::string& path) const;

 private:
  friend class SceneRuntime;
  friend class GameObject;
  int _buildIndex = -1;
  uint64_t _loadNumber = 0;
  std::string _name;
  std::string _path;
  bool _loaded = false;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<GameObject*> _roots;
  bool _needsSweep = false;  // destroyed objects still listed (while a batch of destroys runs)
};
