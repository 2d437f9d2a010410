#pragma once
// The frame loop. One frame: input, fixed steps (FixedUpdate, physics, contacts),
// Start for new behaviours, Update, routines, tweens and animators, LateUpdate,
// render, deferred destroys, completed scene loads.
#include <string>
#include <utility>
#include <vector>

class Scene;

/// An engine service hooked into the frame (physics, input, tweens, rendering...).
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual void BeginFrame() {}  ///< Before anything else: input.
  virtual void FixedStep() {}   ///< After the FixedUpdate hooks of one step.
  virtual void Animate() {}     ///< After routines: tweens, animators, particles.
  virtual void Render() {}      ///< After LateUpdate.
  virtual void EndFrame() {}    ///< After destroys and scene loads.
  virtual void SceneUnloading(Scene*) {}
  /// The layer pairs whose colliders never meet, as the content's build list names them
  /// ("ignoredCollisions"), each time the list is read; empty once another content folder
  /// is set, until its list is read.
  virtual void LayerCollisionsLoaded(const std::vector<std::pair<int, int>>&) {}
};

class Runtime {
 public:
  /// Sets the content folder (build.json, scenes, templates, assets).
  static void SetContentRoot(const std::string& dir);
  static const std::string& ContentRoot();
  /// Runs one frame that lasted `realSeconds`.
  static void Frame(float realSeconds);
  /// Adds a service; the runtime does not own it. Order of adding is order of calls.
  static void AddSystem(RuntimeSystem* system);
  static void RemoveSystem(RuntimeSystem* system);

  /// Application events reaching every loaded behaviour.
  static void SendFocus(bool hasFocus);
  static void SendPause(bool paused);
  static void SendQuit();

  /// Asks the program loop to stop after this frame.
  static void RequestQuit();
  static bool QuitRequested();
  /// True while frames run (Singleton's deferred self-removal depends on it).
  static bool IsPlaying();
  static void SetPlaying(bool playing);

  /// Unloads every scene (OnDisable/OnDestroy run) and resets the runtime for a new run.
  static void Shutdown();

  /// Per-frame counts, for benchmarks and tests.
  static size_t UpdateListSize();
};
