#pragma once
// Internals of the runtime shared by the scene, loader and frame loop sources.
// Game code uses GameObject, SceneManager and Runtime instead.
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

class SceneRuntime {
 public:
  static SceneRuntime& Get();

  // ---- lifecycle ----
  void ActivateTree(GameObject* go);    // object became active in hierarchy
  void DeactivateTree(GameObject* go);  // object became inactive in hierarchy
  void EnableBehaviour(Behaviour* b);
  void DisableBehaviour(Behaviour* b);
  void AwakeAndEnable(Behaviour* b);
  void DestroyNow(GameObject* go);
  void DestroyNow(Component* c);
  void QueueDestroy(Object* o);
  bool LifecycleSuppressed() const { return _suppress > 0; }
  struct SuppressLifecycle {
    SuppressLifecycle() { ++Get()._suppress; }
    ~SuppressLifecycle() { --Get()._suppress; }
  };

  // ---- scenes ----
  Scene* NewScene(const std::string& name, int buildIndex, const std::string& path);
  void AttachRoot(Scene* s, std::unique_ptr<GameObject> go);   // takes ownership, at the end
  void AdoptObject(Scene* s, std::unique_ptr<GameObject> go);  // ownership only (children)
  void MoveToScene(GameObject* root, Scene* to);
  void RemoveRoot(GameObject* go);
  void InsertRoot(GameObject* go, int index);
  void UnloadNow(Scene* s);
  Scene* DontDestroyScene();
  Scene* TemplateScene();                    // holds templates; never loaded, never awake
  std::vector<Scene*> LoadedScenes() const;  // in load order, the persistent one first
  std::vector<std::unique_ptr<Scene>>& Scenes() { return _scenes; }
  Scene* active = nullptr;

  // ---- build list ----
  std::string contentRoot = PITLANE_CONTENT_DIR;
  const std::vector<std::string>& BuildList();
  int LayerByName(const std::string& name);
  void ResetBuildList();
  // The build list's layer pairs that never meet, told to every system (and to one added
  // later) whenever the list is read or forgotten.
  const std::vector<std::pair<int, int>>& IgnoredCollisions() const { return _ignoredCollisions; }

  // ---- frame ----
  void Frame(float dt);
  void Shutdown();
  std::vector<RuntimeSystem*> systems;
  bool playing = false;
  bool quitRequested = false;
  size_t UpdateCount() const;

  // ---- routines ----
  uint64_t NextRoutineId() { return ++_routineIds; }
  void RegisterRoutineOwner(Behaviour* b);
  // The routine being resumed now; stopping it defers its destruction until it yields.
  Routine::Handle runningRoutine;
  bool runningKilled = false;
  void Resume(Routine::Handle h);

  // ---- pending scene operations ----
  struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    long requestFrame = 0;
    std::shared_future<nlohmann::json> parsed;
    std::string path;
  };
  struct PendingUnload {
    std::shared_ptr<AsyncOperation> op;
    Scene* scene = nullptr;
  };
  std::vector<PendingLoad> pendingLoads;
  std::vector<PendingUnload> pendingUnloads;
  void CompleteLoad(const nlohmann::json& doc, const std::string& path, int buildIndex,
                    LoadSceneMode mode);
  Scene* BuildFromJson(const nlohmann::json& doc, const std::string& path, const std::string& name,
                       int buildIndex, LoadSceneMode mode);

  void SetOp(AsyncOperation& op, bool done) { op._done = done; }

 private:
  enum List { kUpdate = 0, kLate = 1, kFixed = 2 };
  void AddToList(Behaviour* b, int list);
  void RemoveFromList(Behaviour* b, int list);
  template <class F>
  void Walk(int list, F&& f);
  void Compact(int list);
  void RunStarts();
  void RunRoutines();
  void ProcessDestroys();
  void ProcessSceneOps();
  void CollectGarbage();
  void CallOnDestroy(GameObject* go);
  void MarkDead(GameObject* go);
  void ForgetBehaviour(Behaviour* b);
  void DetachForDestroy(GameObject* go);
  void Sweep(Scene* s);
  // Destroys inside one batch leave their objects listed, dead, and one sweep per scene
  // at the end takes them all out: destroying or unloading N objects stays linear.
  struct DestroyBatch {
    DestroyBatch() { ++Get()._batching; }
    ~DestroyBatch();
    DestroyBatch(const DestroyBatch&) = delete;
    DestroyBatch& operator=(const DestroyBatch&) = delete;
  };

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _dontDestroy;
  std::unique_ptr<Scene> _templates;
  std::vector<Behaviour*> _lists[3];
  bool _listDirty[3] = {false, false, false};
  int _walking[3] = {0, 0, 0};
  std::vector<Behaviour*> _pendingStart;
  std::vector<Behaviour*> _routineOwners;
  std::vector<Ref<Object>> _pendingDestroy;
  std::vector<std::unique_ptr<GameObject>> _graveyard;
  std::vector<std::unique_ptr<Component>> _componentGraveyard;
  std::vector<std::string> _buildList;
  std::map<std::string, int> _layers;
  std::vector<std::pair<int, int>> _ignoredCollisions;
  bool _buildLoaded = false;
  float _fixedAccumulator = 0;
  uint64_t _routineIds = 0;
  int _suppress = 0;
  int _walkingRoutines = 0;
  int _batching = 0;
  std::vector<Scene*> _toSweep;
};
