#pragma once
// A component with an enabled flag and the lifecycle hooks the runtime calls.
// Only behaviours that override Update, LateUpdate or FixedUpdate are visited each frame.
#include <cstdint>
#include <vector>
#include "platform/scene/Coroutine.h"

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  Behaviour* AsBehaviour() final { return this; }
  bool Enabled() const { return _enabled; }
  /// Enabling or disabling raises OnEnable/OnDisable when the object is active.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Lifecycle hooks, called by the runtime only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  // The empty Stay handlers note that they ran: a behaviour that does not listen is not
  // called again for every touching pair on every step.
  virtual void OnTriggerStay(Collider* /*other*/) { _ignoresTriggerStay = true; }
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) { _ignoresCollisionStay = true; }
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// False once the empty handler has run: this behaviour's type does not listen.
  bool ListensToTriggerStay() const { return !_ignoresTriggerStay; }
  bool ListensToCollisionStay() const { return !_ignoresCollisionStay; }

  /// Runs a routine until its first wait; it then goes on each frame while this
  /// behaviour stays active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  size_t RunningRoutineCount() const;

 private:
  friend class GameObject;
  friend class SceneRuntime;
  bool _enabled = true;
  bool _ignoresTriggerStay = false;
  bool _ignoresCollisionStay = false;
  bool _awoken = false;
  bool _started = false;
  bool _enabledState = false;  // OnEnable raised and OnDisable not yet
  bool _startQueued = false;
  uint8_t _hooks = 0;  // BehaviourHook bits of its type
  int _listIndex[3] = {-1, -1, -1};
  std::vector<RoutineSlot> _routines;
  int _routineListIndex = -1;
  int _startListIndex = -1;  // where it was last queued for Start
};
