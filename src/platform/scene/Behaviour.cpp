#include "platform/scene/Behaviour.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/time/Time.h"

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  auto& rt = SceneRuntime::Get();
  GameObject* go = gameObject();
  if (!go || !go->ActiveInHierarchy() || rt.LifecycleSuppressed()) return;
  if (enabled)
    rt.AwakeAndEnable(this);
  else if (_enabledState)
    rt.DisableBehaviour(this);
}

bool Behaviour::IsActiveAndEnabled() const { return _enabledState; }

namespace {
// A routine that stops itself is destroyed once it has yielded, not while it runs.
void Kill(Routine::Handle h) {
  auto& rt = SceneRuntime::Get();
  if (h == rt.runningRoutine)
    rt.runningKilled = true;
  else
    h.destroy();
}
}  // namespace

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  // Like a call, a routine may start as soon as its object is active and it is enabled
  // (a sibling's Awake may start it before this behaviour's own OnEnable has run).
  if (!_enabled || !gameObject() || !gameObject()->ActiveInHierarchy()) {
    Debug::LogWarning("a routine cannot start on the inactive '" +
                      (gameObject() ? gameObject()->Name() : std::string("?")) + "'");
    h.destroy();
    return {};
  }
  auto& rt = SceneRuntime::Get();
  const uint64_t id = rt.NextRoutineId();
  _routines.push_back({id, h});
  rt.RegisterRoutineOwner(this);
  // Runs to its first wait now, as a call would.
  rt.Resume(h);
  auto it = std::find_if(_routines.begin(), _routines.end(),
                         [id](const RoutineSlot& s) { return s.id == id; });
  if (it != _routines.end() && it->handle.done()) {
    it->handle.destroy();
    _routines.erase(it);
  }
  return {id};
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  auto it = std::find_if(_routines.begin(), _routines.end(),
                         [&](const RoutineSlot& s) { return s.id == handle.id; });
  if (it == _routines.end()) return;
  Routine::Handle h = it->handle;
  _routines.erase(it);
  Kill(h);
}

void Behaviour::StopAllRoutines() {
  auto routines = std::move(_routines);
  _routines.clear();
  for (auto& s : routines) Kill(s.handle);
}

size_t Behaviour::RunningRoutineCount() const { return _routines.size(); }

void routine_detail::Awaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.kind = kind;
  p.frame = Time::FrameCount();
  p.predicate = predicate;
  if (kind == Routine::promise_type::WaitKind::GameTime) p.until = Time::GameTime() + amount;
  if (kind == Routine::promise_type::WaitKind::RealTime) p.until = Time::RealTime() + amount;
}
