#pragma once
// After each physics step: the pairs of colliders Bullet found touching, against the
// pairs of the step before, as enter, stay and exit calls to the behaviours on both
// sides (OnTriggerEnter/Stay/Exit, OnCollisionEnter/Stay/Exit). Buffers are kept from
// step to step, so a crowd of touching cars allocates nothing once warmed up.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/scene/Object.h"

class Behaviour;
class Collider;

class ContactEvents {
 public:
  /// Collects the step's touching pairs from `dispatcher` and raises their events.
  void AfterStep(btCollisionDispatcher& dispatcher);
  /// A collider that went away: its pairs end silently (nobody hears its exit).
  void Forget(uint64_t colliderId);
  /// Touching pairs as of the last step.
  size_t PairCount() const { return _pairs.size(); }

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;  // the two instance ids, lower first
  struct PairState {
    Collider* a = nullptr;  // the lower instance id
    Collider* b = nullptr;
    bool trigger = false;
  };
  struct Found {  // one touching point of a contact (not a trigger), in manifold order
    Vec3 point;
    Vec3 normal;  // toward the pair's a
    float separation;
    float impulse;  // applied along the normal
  };
  struct Run {  // one pair's consecutive touching points
    PairKey key;
    PairState pair;
    uint32_t begin;            // where the run starts among the step's touching points
    uint32_t found, foundEnd;  // its points in _found (none for a trigger)
  };
  struct Touch {
    PairState pair;
    uint32_t runsBegin = 0, runsEnd = 0;  // its runs in _runs
  };
  struct Event {
    enum class Phase { Enter, Stay, Exit } phase;
    bool trigger = false;
    Ref<Collider> a, b;
    uint32_t runsBegin = 0, runsEnd = 0;  // in _runs; none on exit
  };

  void Collect(btCollisionDispatcher& dispatcher);
  void Deliver();
  /// The event's points, normals toward a, into `out` (emptied first), and the impulse onto
  /// a: made only for a touch someone hears.
  Vec3 Points(const Event& e, std::vector<ContactPoint>& out) const;

  std::vector<std::pair<PairKey, PairState>> _pairs;  // touching as of the last step, by key
  std::vector<Found> _found;
  std::vector<Run> _runs;
  std::vector<std::pair<PairKey, Touch>> _now;
  std::vector<Event> _events;
  std::vector<Event> _goingOn;
  std::vector<Ref<Behaviour>> _listeners;
  Collision _collision;
};
