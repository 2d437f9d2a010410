#pragma once
// Test harness: loads small JSON scenes headless, steps frames, and records what fired.
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

class SceneTestContext {
 public:
  /// A fresh runtime with every game type registered; content from `contentRoot`
  /// (default: the test fixtures' content folder).
  explicit SceneTestContext(const std::string& contentRoot = FixturePath("content"));
  ~SceneTestContext();

  /// Loads a scene from JSON text on top of what is loaded (the first becomes active).
  Scene* Load(const std::string& json, const std::string& name = "test-scene.json");
  /// Runs `frames` frames of `dt` seconds.
  void Step(int frames = 1, float dt = 0.02f);
  /// Runs frames of `dt` until `seconds` have passed.
  void Simulate(float seconds, float dt = 0.02f);

  /// An object by path in the loaded scenes ("Root/Child").
  GameObject* Find(const std::string& path) const;
  template <class T>
  T* Get(const std::string& path) const {
    GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  /// The record of hooks and events, in order, as test components append to it.
  static std::vector<std::string>& Events();
  static void Record(const std::string& what) { Events().push_back(what); }

  static std::string FixturePath(const std::string& name);
  /// A scratch data folder for this test process (save files land here).
  static std::string ScratchDataDir();
  /// A content folder written once per process under a fresh temporary directory:
  /// `files` maps content-relative paths to their text. Returns the folder.
  static std::string ScratchContent(const std::string& tag,
                                    const std::vector<std::pair<std::string, std::string>>& files);
};
