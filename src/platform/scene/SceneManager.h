#pragma once
// Scenes by number from content/build.json: load replacing all (in the background,
// completing on a later frame), load on top, unload, load at once, the active scene.
#include <memory>
#include <string>
#include <vector>

class Scene;

enum class LoadSceneMode { Single, Additive };

/// A background load or unload; poll IsDone() once per frame.
class AsyncOperation {
 public:
  bool IsDone() const { return _done; }
  float Progress() const { return _done ? 1.0f : _progress; }

 private:
  friend class SceneRuntime;
  bool _done = false;
  float _progress = 0;
};

class SceneManager {
 public:
  /// Starts loading scene `buildIndex`; it completes at the end of a later frame.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads at once (the objects exist when this returns).
  static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads a scene file that is not in the build list (tools, tests, the sandbox).
  static Scene* LoadSceneFile(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads a scene from JSON text (tests); `name` appears in error messages.
  static Scene* LoadSceneJson(const std::string& json, const std::string& name,
                              LoadSceneMode mode = LoadSceneMode::Additive, int buildIndex = -1);
  /// Unloads a loaded scene at the end of this frame.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  /// An empty scene, made active if it is the first.
  static Scene* CreateScene(const std::string& name);

  static Scene* GetActiveScene();
  static void SetActiveScene(Scene* scene);
  /// The build index of the active scene, -1 when none.
  static int ActiveSceneIndex();
  static int SceneCount();
  static Scene* GetSceneAt(int i);
  static Scene* GetSceneByBuildIndex(int buildIndex);
  /// Number of scenes in the build list.
  static int SceneCountInBuildSettings();
  static std::string ScenePathByBuildIndex(int buildIndex);
  /// The number of the scene listed as `path` (as build.json spells it), -1 when none is.
  static int BuildIndexByScenePath(const std::string& path);
};
