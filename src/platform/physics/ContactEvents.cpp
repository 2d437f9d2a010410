#include "platform/physics/ContactEvents.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace {
// Contacts closer than this count as touching (shapes a hair apart still touch).
constexpr float kContactOffset = 0.01f;

Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
}  // namespace

void ContactEvents::AfterStep(btCollisionDispatcher& dispatcher) {
  Collect(dispatcher);
  Deliver();
}

void ContactEvents::Forget(uint64_t colliderId) {
  std::erase_if(_pairs, [colliderId](const auto& p) {
    return p.first.first == colliderId || p.first.second == colliderId;
  });
}

void ContactEvents::Collect(btCollisionDispatcher& dispatcher) {
  // Every touching point in manifold order, as runs of one pair's consecutive points; the
  // runs are then put in order of pair and of where they began, so each pair's points (and
  // the sum of their impulses) keep the order Bullet reported them in.
  std::vector<Found>& found = _found;
  std::vector<Run>& runs = _runs;
  found.clear();
  runs.clear();
  uint32_t touching = 0;  // points taken, a trigger's included
  // Whether colliders c0 and c1 of actors a0 and a1 make a pair that raises events; if so
  // `run` holds its key and state.
  const auto pairOf = [](const PhysicsActor* a0, const PhysicsActor* a1, Collider* c0, Collider* c1,
                         Run& run) {
    if (!c0 || !c1 || c0 == c1) return false;
    if (!PhysicsLayers::Collide(c0->_layer, c1->_layer)) return false;
    const bool trigger = c0->_isTrigger || c1->_isTrigger;
    const bool character =
        a0->kind == PhysicsActor::Kind::Character || a1->kind == PhysicsActor::Kind::Character;
    if (!trigger && character) return false;  // characters only sense triggers
    const bool swap = c1->InstanceId() < c0->InstanceId();
    run.key = swap ? PairKey{c1->InstanceId(), c0->InstanceId()}
                   : PairKey{c0->InstanceId(), c1->InstanceId()};
    run.pair = swap ? PairState{c1, c0, trigger} : PairState{c0, c1, trigger};
    return true;
  };
  const auto take = [&](const btManifoldPoint& pt, const Run& pair, bool swap) {
    if (runs.empty() || runs.back().key != pair.key) {
      runs.push_back(pair);
      runs.back().begin = touching;
      runs.back().found = runs.back().foundEnd = static_cast<uint32_t>(found.size());
    }
    ++touching;
    if (pair.pair.trigger) return;
    Found& f = found.emplace_back();
    // The normal on body 1 points toward body 0.
    f.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    f.normal = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
    f.separation = pt.getDistance();
    f.impulse = pt.getAppliedImpulse();
    ++runs.back().foundEnd;
  };
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
    const int points = man->getNumContacts();
    if (points == 0) continue;
    const PhysicsActor* a0 = PhysicsActor::Of(man->getBody0());
    const PhysicsActor* a1 = PhysicsActor::Of(man->getBody1());
    if (!a0 || !a1) continue;
    Run pair{};
    if (a0->OneCollider() && a1->OneCollider()) {
      // Every point of the manifold is of the same two colliders: decided once.
      Collider* c0 = a0->ColliderAt(0);
      Collider* c1 = a1->ColliderAt(0);
      if (!pairOf(a0, a1, c0, c1, pair)) continue;
      const bool swap = pair.pair.a != c0;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = man->getContactPoint(p);
        if (pt.getDistance() <= kContactOffset) take(pt, pair, swap);
      }
      continue;
    }
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = man->getContactPoint(p);
      if (pt.getDistance() > kContactOffset) continue;
      Collider* c0 = a0->ColliderAt(pt.m_index0);
      Collider* c1 = a1->ColliderAt(pt.m_index1);
      if (pairOf(a0, a1, c0, c1, pair)) take(pt, pair, pair.pair.a != c0);
    }
  }
  // Manifolds mostly come in the order of their pairs already.
  const auto before = [](const Run& x, const Run& y) {
    return x.key != y.key ? x.key < y.key : x.begin < y.begin;
  };
  if (!std::is_sorted(runs.begin(), runs.end(), before))
    std::sort(runs.begin(), runs.end(), before);
  // One touch per pair, in key order, its runs one stretch of them.
  std::vector<std::pair<PairKey, Touch>>& now = _now;
  now.clear();
  for (uint32_t i = 0; i < static_cast<uint32_t>(runs.size()); ++i) {
    const Run& r = runs[i];
    if (now.empty() || now.back().first != r.key) {
      now.emplace_back(r.key, Touch{});
      now.back().second.runsBegin = i;
    }
    Touch& t = now.back().second;
    t.pair = r.pair;
    t.runsEnd = i + 1;
  }
  auto make = [](Event::Phase phase, const PairState& s, const Touch* t) {
    Event e;
    e.phase = phase;
    e.trigger = s.trigger;
    e.a = s.a;
    e.b = s.b;
    if (t) {
      e.runsBegin = t->runsBegin;
      e.runsEnd = t->runsEnd;
    }
    return e;
  };
  // Last step's pairs and this step's both run in key order: one walk side by side pairs
  // them up. Exits go out first (a pair that changed kind leaves the old kind), then the
  // enters and stays.
  std::vector<Event>& events = _events;
  events.clear();
  std::vector<Event>& goingOn = _goingOn;
  goingOn.clear();
  auto was = _pairs.begin();
  for (const auto& [key, t] : now) {
    for (; was != _pairs.end() && was->first < key; ++was)
      events.push_back(make(Event::Phase::Exit, was->second, nullptr));
    const bool same = was != _pairs.end() && was->first == key;
    const bool stay = same && was->second.trigger == t.pair.trigger;
    if (same && !stay) events.push_back(make(Event::Phase::Exit, was->second, nullptr));
    if (same) ++was;
    goingOn.push_back(make(stay ? Event::Phase::Stay : Event::Phase::Enter, t.pair, &t));
  }
  for (; was != _pairs.end(); ++was)
    events.push_back(make(Event::Phase::Exit, was->second, nullptr));
  events.insert(events.end(), std::make_move_iterator(goingOn.begin()),
                std::make_move_iterator(goingOn.end()));
  _pairs.clear();
  for (const auto& [key, t] : now) _pairs.emplace_back(key, t.pair);
}

namespace {
// Every active behaviour on the collider's object and on its rigid body's object, into
// `out` (emptied first).
void Listeners(Collider* c, std::vector<Ref<Behaviour>>& out) {
  out.clear();
  Rigidbody* rb = c->AttachedRigidbody();
  auto add = [&](GameObject* go) {
    for (const auto& comp : go->Components())
      if (Behaviour* b = comp->AsBehaviour()) out.emplace_back(b);
  };
  add(c->gameObject());
  if (rb && rb->gameObject() != c->gameObject()) add(rb->gameObject());
}

// Whether a behaviour on the collider's object or its rigid body's object hears a touch
// that goes on: most touches are of two cars nobody listens to, and are skipped before
// any handle to a listener is made.
bool AnyListensToStay(Collider* c, bool trigger) {
  Rigidbody* rb = c->AttachedRigidbody();
  auto listens = [&](GameObject* go) {
    for (const auto& comp : go->Components())
      if (const Behaviour* b = comp->AsBehaviour())
        if (trigger ? b->ListensToTriggerStay() : b->ListensToCollisionStay()) return true;
    return false;
  };
  return listens(c->gameObject()) ||
         (rb && rb->gameObject() != c->gameObject() && listens(rb->gameObject()));
}

Vec3 VelocityOf(Collider* c) {
  Rigidbody* rb = c->AttachedRigidbody();
  return rb ? rb->Velocity() : Vec3(0.0f);
}
}  // namespace

Vec3 ContactEvents::Points(const Event& e, std::vector<ContactPoint>& out) const {
  out.clear();
  btVector3 impulse(0, 0, 0);
  for (uint32_t r = e.runsBegin; r < e.runsEnd; ++r) {
    const Run& run = _runs[r];
    for (uint32_t i = run.found; i < run.foundEnd; ++i) {
      const Found& f = _found[i];
      out.push_back(ContactPoint{f.point, f.normal, f.separation, run.pair.a, run.pair.b});
      impulse += btVector3(f.normal.x, f.normal.y, f.normal.z) * f.impulse;
    }
  }
  return FromBt(impulse);
}

void ContactEvents::Deliver() {
  // Reused from event to event (a handler never runs a step): no allocation per contact.
  std::vector<Ref<Behaviour>>& listeners = _listeners;
  Collision& col = _collision;
  for (const Event& e : _events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? e.a.Get() : e.b.Get();
      Collider* other = side == 0 ? e.b.Get() : e.a.Get();
      // A handler may have disabled or destroyed either side.
      if (!self || !other || !self->InWorld() || !other->InWorld()) break;
      if (e.phase == Event::Phase::Stay && !AnyListensToStay(self, e.trigger)) continue;
      Listeners(self, listeners);
      if (e.phase == Event::Phase::Stay) {
        // Most behaviours hear nothing of a touch that goes on: skip them, and the
        // collision's making when nobody is left.
        std::erase_if(listeners, [&](const Ref<Behaviour>& b) {
          return b && (e.trigger ? !b->ListensToTriggerStay() : !b->ListensToCollisionStay());
        });
        if (listeners.empty()) continue;
      }
      if (e.trigger) {
        for (auto& b : listeners) {
          if (!b || !b->IsActiveAndEnabled()) continue;
          if (!self->InWorld() || !other->InWorld()) break;
          if (e.phase == Event::Phase::Enter)
            b->OnTriggerEnter(other);
          else if (e.phase == Event::Phase::Stay)
            b->OnTriggerStay(other);
          else
            b->OnTriggerExit(other);
        }
        continue;
      }
      col.collider = other;
      col.rigidbody = other->AttachedRigidbody();
      col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
      col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
      const Vec3 impulse = Points(e, col.contacts);
      col.impulse = side == 0 ? impulse : -impulse;
      if (side == 1) {
        for (auto& cp : col.contacts) {
          cp.normal = -cp.normal;
          std::swap(cp.thisCollider, cp.otherCollider);
        }
      }
      for (auto& b : listeners) {
        if (!b || !b->IsActiveAndEnabled()) continue;
        if (!self->InWorld() || !other->InWorld()) break;
        if (e.phase == Event::Phase::Enter)
          b->OnCollisionEnter(col);
        else if (e.phase == Event::Phase::Stay)
          b->OnCollisionStay(col);
        else
          b->OnCollisionExit(col);
      }
    }
  }
}
