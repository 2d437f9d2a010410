#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {
btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-12f) return false;
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < 1e-7f;
}

Vec3 AbsScale(const Transform* t) {
  const Vec3 s = t->LossyScale();
  return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

// The world pose of a collider's shape. A character stands upright whatever its
// object's rotation.
btTransform ColliderPose(const Collider* c) {
  const Transform* t = c->transform();
  btTransform out;
  if (c->StandsUpright()) {
    out.setIdentity();
    out.setOrigin(ToBt(t->Position() + c->Center() * t->LossyScale()));
  } else {
    out.setOrigin(ToBt(t->TransformPoint(c->Center())));
    out.setRotation(ToBt(t->Rotation()));
  }
  return out;
}

btTransform BodyPose(const Rigidbody* rb) {
  const Transform* t = rb->transform();
  btTransform out;
  out.setOrigin(ToBt(t->Position()));
  out.setRotation(ToBt(t->Rotation()));
  return out;
}

btVector3 LinearFactor(RigidbodyConstraints c) {
  return btVector3(HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                   HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                   HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}
btVector3 AngularFactor(RigidbodyConstraints c) {
  return btVector3(HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                   HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                   HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}

void CapSpin(btVector3& w, float maxRate) {
  const float rate = w.length();
  if (rate > maxRate && rate > 0) w *= maxRate / rate;
}

uint32_t LayerBit(int layer) { return 1u << (layer & 31); }

// Pairs are decided on the colliders' layers; two things that cannot move never meet.
struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsActor* a = PhysicsActor::Of(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsActor* b = PhysicsActor::Of(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a == b) return false;
    if (!a->Moves() && !b->Moves()) return false;
    if (!a->Solid() || !b->Solid()) return false;
    // A body never meets its own triggers.
    if (a->body && a->body == b->body) return false;
    return PhysicsLayers::MasksCollide(a->layers, b->layers);
  }
};

// Children of one compound can sit on different layers: filter them one by one.
bool ChildShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
  const auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
  if (!c0 || !c1) return true;
  return PhysicsLayers::Collide(c0->gameObject()->Layer(), c1->gameObject()->Layer());
}
bool SameBits(const btTransform& x, const btTransform& y) {
  return std::memcmp(&x, &y, sizeof(btTransform)) == 0;
}

// Contacts come from the poses and shapes alone: a pair whose two sides are where and as
// they were when it was last tested would find the same contacts again, so its manifold
// is kept as it is. Cars waiting side by side in the pit lane cost nothing that way.
void NearCallbackSkippingStillPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                    const btDispatcherInfo& info) {
  if (pair.m_algorithm) {
    const PhysicsActor* a0 =
        PhysicsActor::Of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const PhysicsActor* a1 =
        PhysicsActor::Of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (a0 && a1 && a0->still && a1->still) return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
}  // namespace

// ---------------------------------------------------------------- actor

Collider* PhysicsActor::ColliderAt(int childIndex) const {
  if (kind != Kind::Body) return single;
  if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) {
    return children.size() == 1 ? children.front() : nullptr;
  }
  return children[static_cast<size_t>(childIndex)];
}
bool PhysicsActor::Solid() const { return kind != Kind::Body || !children.empty(); }
bool PhysicsActor::Trigger() const { return single && single->IsTrigger(); }
bool PhysicsActor::Moves() const { return body != nullptr || kind == Kind::Character; }

// ---------------------------------------------------------------- world

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders may outlive static destruction order at exit.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  // Bullet's default pools hold 4096 contact manifolds and algorithms, megabytes written
  // through at start-up; a race needs a few hundred, and past the pool Bullet allocates.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  _config = std::make_unique<btDefaultCollisionConfiguration>(info);
  _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                     _solver.get(), _config.get());
  _world->setGravity(ToBt(_gravity));
  _filter = std::make_unique<LayerFilter>();
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  _dispatcher->setNearCallback(&NearCallbackSkippingStillPairs);
  gCompoundChildShapePairCallback = &ChildShapesMeet;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
  _layerRevision = PhysicsLayers::Revision();
}

void PhysicsWorld::SetGravity(Vec3 g) {
  if (!Finite(g)) return;
  _gravity = g;
  _world->setGravity(ToBt(g));
  for (auto& a : _actors) {
    if (a->kind != PhysicsActor::Kind::Body) continue;
    auto* body = static_cast<btRigidBody*>(a->object.get());
    body->setGravity(a->body->UseGravity() ? ToBt(g) : btVector3(0, 0, 0));
  }
}

Rigidbody* PhysicsWorld::OwnerOf(const Collider* c) const {
  if (dynamic_cast<const CharacterController*>(c)) return nullptr;
  for (Transform* t = c->transform(); t; t = t->Parent()) {
    for (const auto& comp : t->gameObject()->Components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->_actor) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::AddObject(PhysicsActor* a) {
  if (a->inWorld) return;
  if (a->kind == PhysicsActor::Kind::Body) {
    auto* body = static_cast<btRigidBody*>(a->object.get());
    _world->addRigidBody(body, -1, -1);
    // Added bodies take the world's gravity; ours decide per body.
    body->setGravity(a->body->UseGravity() ? ToBt(_gravity) : btVector3(0, 0, 0));
  } else {
    _world->addCollisionObject(a->object.get(), -1, -1);
  }
  a->inWorld = true;
  a->shapeMoved = true;
  ++_actorRevision;
  ++_boundsRevision;
}

void PhysicsWorld::RemoveObject(PhysicsActor* a) {
  if (!a->inWorld) return;
  if (a->kind == PhysicsActor::Kind::Body) {
    _world->removeRigidBody(static_cast<btRigidBody*>(a->object.get()));
  } else {
    _world->removeCollisionObject(a->object.get());
  }
  a->inWorld = false;
  ++_actorRevision;
  ++_boundsRevision;
}

void PhysicsWorld::DestroyActor(PhysicsActor* a) {
  RemoveObject(a);
  auto it = std::find_if(_actors.begin(), _actors.end(),
                         [a](const std::unique_ptr<PhysicsActor>& p) { return p.get() == a; });
  if (it != _actors.end()) _actors.erase(it);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->_actor) return;
  _colliders.push_back(c);
  Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  auto it = std::find(_colliders.begin(), _colliders.end(), c);
  if (it == _colliders.end()) return;
  _colliders.erase(it);
  Detach(c);
  _contacts.Forget(c->InstanceId());
}

void PhysicsWorld::RefreshCollider(Collider* c) {
  if (!c->_actor) return;
  Detach(c);
  c->_shape.reset();
  Attach(c);
}

void PhysicsWorld::Attach(Collider* c) {
  const Vec3 scale = AbsScale(c->transform());
  if (!c->_shape || scale != c->_shapeScale) {
    c->_shape = c->MakeShape(scale);
    c->_shape->setUserPointer(c);
    c->_shapeScale = scale;
  }
  c->_layer = c->gameObject()->Layer();
  c->_poseVersion = 0;
  Rigidbody* rb = OwnerOf(c);
  if (rb && !c->_isTrigger) {
    PhysicsActor* a = rb->_actor;
    a->children.push_back(c);
    c->_actor = a;
    RebuildBody(a);
    return;
  }
  auto actor = std::make_unique<PhysicsActor>();
  PhysicsActor* a = actor.get();
  const bool character = dynamic_cast<CharacterController*>(c) != nullptr;
  a->kind = character ? PhysicsActor::Kind::Character
                      : (rb ? PhysicsActor::Kind::AttachedTrigger : PhysicsActor::Kind::Static);
  a->body = rb;
  a->single = c;
  a->layers = LayerBit(c->_layer);
  a->object = std::make_unique<btCollisionObject>();
  a->object->setCollisionShape(c->_shape.get());
  a->object->setUserPointer(a);
  int flags =
      a->Moves() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  a->object->setCollisionFlags(flags);
  if (a->Moves()) a->object->forceActivationState(DISABLE_DEACTIVATION);
  const btTransform pose = ColliderPose(c);
  a->object->setWorldTransform(pose);
  a->object->setInterpolationWorldTransform(pose);
  c->_actor = a;
  c->_childIndex = -1;
  _actors.push_back(std::move(actor));
  AddObject(a);
  if (rb) RebuildBody(rb->_actor);  // its triggers count toward the body's inertia
}

void PhysicsWorld::Detach(Collider* c) {
  PhysicsActor* a = c->_actor;
  if (!a) return;
  c->_actor = nullptr;
  c->_childIndex = -1;
  if (a->kind == PhysicsActor::Kind::Body) {
    a->children.erase(std::remove(a->children.begin(), a->children.end(), c), a->children.end());
    RebuildBody(a);
  } else {
    Rigidbody* rb = a->body;
    DestroyActor(a);
    if (rb && rb->_actor) RebuildBody(rb->_actor);
  }
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->_actor) return;
  ++_bodyCount;
  auto actor = std::make_unique<PhysicsActor>();
  PhysicsActor* a = actor.get();
  a->kind = PhysicsActor::Kind::Body;
  a->body = rb;
  const btTransform pose = BodyPose(rb);
  a->motion = std::make_unique<btDefaultMotionState>(pose);
  btRigidBody::btRigidBodyConstructionInfo info(rb->_isKinematic ? 0.0f : rb->_mass,
                                                a->motion.get(), &_emptyShape);
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(a);
  body->setLinearVelocity(ToBt(rb->_velocity));
  body->setAngularVelocity(ToBt(rb->_angularVelocity));
  a->object = std::move(body);
  a->lastWritten = pose;
  rb->_actor = a;
  if (_record) RecordTeleport(rb, pose);  // where it starts
  _actors.push_back(std::move(actor));
  RebuildBody(a);
  // Colliders below this body now move with it.
  for (Collider* c : _colliders) {
    if (!c->_actor || c->_actor == a) continue;
    if (OwnerOf(c) != c->_actor->body) {
      Detach(c);
      Attach(c);
    }
  }
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  PhysicsActor* a = rb->_actor;
  if (!a) return;
  --_bodyCount;
  auto* body = static_cast<btRigidBody*>(a->object.get());
  rb->_velocity = FromBt(body->getLinearVelocity());
  rb->_angularVelocity = FromBt(body->getAngularVelocity());
  RemoveObject(a);
  rb->_actor = nullptr;
  std::vector<Collider*> moved = a->children;
  for (Collider* c : moved) c->_actor = nullptr;
  a->children.clear();
  for (Collider* c : _colliders) {
    if (c->_actor && c->_actor->kind == PhysicsActor::Kind::AttachedTrigger &&
        c->_actor->body == rb) {
      Detach(c);
      moved.push_back(c);
    }
  }
  DestroyActor(a);
  for (Collider* c : moved) Attach(c);
}

void PhysicsWorld::RefreshBody(Rigidbody* rb) {
  if (rb->_actor) RebuildBody(rb->_actor);
}

void PhysicsWorld::RebuildBody(PhysicsActor* a) {
  auto* body = static_cast<btRigidBody*>(a->object.get());
  RemoveObject(a);
  // Its settings may have changed (kinematic or not): the next sync copies it whole.
  a->syncVersion = 0;
  for (Collider* c : a->children) c->_poseVersion = 0;
  const btTransform pose = BodyPose(a->body);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(a->children.size()));
  a->layers = 0;
  for (size_t i = 0; i < a->children.size(); ++i) {
    Collider* c = a->children[i];
    c->_childIndex = static_cast<int>(i);
    compound->addChildShape(pose.inverse() * ColliderPose(c), c->_shape.get());
    a->layers |= LayerBit(c->_layer);
  }
  body->setCollisionShape(a->children.empty() ? static_cast<btCollisionShape*>(&_emptyShape)
                                              : compound.get());
  a->compound = std::move(compound);
  ApplyBodySettings(a);
  AddObject(a);
}

void PhysicsWorld::ApplyBodySettings(PhysicsActor* a) {
  Rigidbody* rb = a->body;
  auto* body = static_cast<btRigidBody*>(a->object.get());
  int flags = body->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb->_isKinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    // Inertia of a solid box around every collider of the body (triggers included, so a
    // body whose only shape turned into a trigger still spins like itself).
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    const btTransform pose = BodyPose(rb);
    bool any = false;
    auto grow = [&](const Collider* c) {
      btVector3 cmin, cmax;
      c->_shape->getAabb(pose.inverse() * ColliderPose(c), cmin, cmax);
      lo.setMin(cmin);
      hi.setMax(cmax);
      any = true;
    };
    for (const Collider* c : a->children) grow(c);
    for (const Collider* c : _colliders)
      if (c->_actor && c->_actor->kind == PhysicsActor::Kind::AttachedTrigger &&
          c->_actor->body == rb)
        grow(c);
    const btVector3 e = any ? (hi - lo) : btVector3(1, 1, 1);
    const float m = rb->_mass;
    const btVector3 inertia(m / 12 * (e.y() * e.y() + e.z() * e.z()),
                            m / 12 * (e.x() * e.x() + e.z() * e.z()),
                            m / 12 * (e.x() * e.x() + e.y() * e.y()));
    body->setMassProps(m, inertia);
  }
  body->setCollisionFlags(flags);
  body->updateInertiaTensor();
  body->forceActivationState(DISABLE_DEACTIVATION);
  body->setDamping(0, 0);  // drag is applied the engine's way in ApplyForces
  body->setLinearFactor(LinearFactor(rb->_constraints));
  body->setAngularFactor(AngularFactor(rb->_constraints));
  // No gyroscopic term: it would leak spin into locked axes.
  body->setFlags(rb->_useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
}

void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, Vec3 v) {
  if (rb->_actor) static_cast<btRigidBody*>(rb->_actor->object.get())->setLinearVelocity(ToBt(v));
}
void PhysicsWorld::SetBodyAngularVelocity(Rigidbody* rb, Vec3 w) {
  if (!rb->_actor) return;
  btVector3 bw = ToBt(w);
  CapSpin(bw, rb->_maxAngularVelocity);
  static_cast<btRigidBody*>(rb->_actor->object.get())->setAngularVelocity(bw);
}
Vec3 PhysicsWorld::BodyVelocity(const Rigidbody* rb) const {
  return FromBt(static_cast<const btRigidBody*>(rb->_actor->object.get())->getLinearVelocity());
}
Vec3 PhysicsWorld::BodyAngularVelocity(const Rigidbody* rb) const {
  return FromBt(static_cast<const btRigidBody*>(rb->_actor->object.get())->getAngularVelocity());
}

// ---------------------------------------------------------------- step

void PhysicsWorld::LayerCollisionsLoaded(const std::vector<std::pair<int, int>>& ignored) {
  // The previous content's pairs meet again, the new ones never do; pairs the game set
  // itself are left alone, and an unchanged list keeps the world's touching pairs.
  const auto listed = [](const std::vector<std::pair<int, int>>& list, std::pair<int, int> p) {
    return std::any_of(list.begin(), list.end(), [&](const auto& q) {
      return q == p || (q.first == p.second && q.second == p.first);
    });
  };
  for (const auto& p : _contentIgnored)
    if (!listed(ignored, p)) PhysicsLayers::SetCollision(p.first, p.second, true);
  for (const auto& p : ignored)
    if (PhysicsLayers::Collide(p.first, p.second))
      PhysicsLayers::SetCollision(p.first, p.second, false);
  _contentIgnored = ignored;
}

void PhysicsWorld::SyncTransforms() {
  SyncPoses();
  _world->updateAabbs();
  ++_boundsRevision;
}

void PhysicsWorld::SyncPoses() {
  if (_layerRevision != PhysicsLayers::Revision()) {
    // The matrix changed: drop every pair so the broadphase asks the filter again.
    _layerRevision = PhysicsLayers::Revision();
    for (auto& a : _actors) {
      if (!a->inWorld) continue;
      RemoveObject(a.get());
      AddObject(a.get());
    }
  }
  // A changed layer or scale rebuilds the collider's place in the world.
  for (size_t i = 0; i < _colliders.size(); ++i) {
    Collider* c = _colliders[i];
    bool rebuild = c->gameObject()->Layer() != c->_layer;
    if (!rebuild) {
      const uint32_t version = c->transform()->WorldVersion();
      if (version != c->_scaleVersion) {
        c->_scaleVersion = version;
        rebuild = AbsScale(c->transform()) != c->_shapeScale;
      }
    }
    if (rebuild) {
      Detach(c);
      Attach(c);
    }
  }
  // Poses are copied only from transforms that moved since they were last copied.
  const auto moved = [](Collider* c) {
    const uint32_t version = c->transform()->WorldVersion();
    if (version == c->_poseVersion && c->_center == c->_poseCenter) return false;
    c->_poseVersion = version;
    c->_poseCenter = c->_center;
    return true;
  };
  for (auto& a : _actors) {
    if (a->kind != PhysicsActor::Kind::Body) {
      if (!moved(a->single)) continue;
      const btTransform pose = ColliderPose(a->single);
      if (!SamePose(pose, a->object->getWorldTransform())) {
        a->object->setWorldTransform(pose);
        if (a->kind == PhysicsActor::Kind::Static) a->object->setInterpolationWorldTransform(pose);
      }
      continue;
    }
    auto* body = static_cast<btRigidBody*>(a->object.get());
    const uint32_t version = a->body->transform()->WorldVersion();
    const bool bodyMoved = version != a->syncVersion;
    a->syncVersion = version;
    const btTransform pose = BodyPose(a->body);
    if (a->body->_isKinematic) {
      // Kinematic bodies are moved through their motion state; Bullet derives their
      // velocity from the move (none when the pose is the one it had).
      if (bodyMoved) {
        ++_work.teleports;
        if (_record) RecordTeleport(a->body, pose);
        a->motion->setWorldTransform(pose);
        body->setWorldTransform(pose);
      }
    } else if (bodyMoved && !SamePose(pose, a->lastWritten)) {
      // The game moved a dynamic body: teleport it.
      ++_work.teleports;
      if (_record) RecordTeleport(a->body, pose);
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      a->motion->setWorldTransform(pose);
      a->lastWritten = pose;
    }
    if (a->compound) {
      bool changed = false;
      const btTransform inv = pose.inverse();
      for (size_t i = 0; i < a->children.size(); ++i) {
        // Every child is read again when the body moved: its pose relative to the body
        // is compared as it always was.
        if (!moved(a->children[i]) && !bodyMoved) continue;
        const btTransform local = inv * ColliderPose(a->children[i]);
        if (!SamePose(local, a->compound->getChildTransform(static_cast<int>(i)))) {
          a->compound->updateChildTransform(static_cast<int>(i), local, false);
          changed = true;
        }
      }
      if (changed) {
        a->compound->recalculateLocalAabb();
        a->shapeMoved = true;
      }
    }
  }
}

void PhysicsWorld::MarkStillActors() {
  for (auto& a : _actors) {
    const btTransform& pose = a->object->getWorldTransform();
    a->still = a->inWorld && !a->shapeMoved && SameBits(pose, a->detectedPose);
    a->detectedPose = pose;
    a->shapeMoved = false;
  }
}

void PhysicsWorld::ApplyForces(float dt) {
  for (auto& a : _actors) {
    if (a->kind != PhysicsActor::Kind::Body) continue;
    Rigidbody* rb = a->body;
    auto* body = static_cast<btRigidBody*>(a->object.get());
    a->preStepOrigin = body->getWorldTransform().getOrigin();
    if (!rb->_isKinematic) {
      const float invMass = 1.0f / rb->_mass;
      const btVector3 lf = body->getLinearFactor(), af = body->getAngularFactor();
      btVector3 v =
          body->getLinearVelocity() + lf * (ToBt(rb->_force) * (invMass * dt) + ToBt(rb->_deltaV) +
                                            ToBt(rb->_impulse) * invMass);
      const btMatrix3x3& invI = body->getInvInertiaTensorWorld();
      btVector3 w =
          body->getAngularVelocity() +
          af * (invI * (ToBt(rb->_torque) * dt + ToBt(rb->_angularImpulse)) + ToBt(rb->_deltaW));
      v *= std::max(0.0f, 1.0f - rb->_drag * dt);
      w *= std::max(0.0f, 1.0f - rb->_angularDrag * dt);
      CapSpin(w, rb->_maxAngularVelocity);
      body->setLinearVelocity(v * lf);
      body->setAngularVelocity(w * af);
    }
    rb->_force = rb->_torque = rb->_deltaV = rb->_deltaW = Vec3(0.0f);
    rb->_impulse = rb->_angularImpulse = Vec3(0.0f);
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& a : _actors) {
    if (a->kind != PhysicsActor::Kind::Body || a->body->_isKinematic) continue;
    Rigidbody* rb = a->body;
    auto* body = static_cast<btRigidBody*>(a->object.get());
    const btVector3 lf = body->getLinearFactor();
    btVector3 w = body->getAngularVelocity() * body->getAngularFactor();
    CapSpin(w, rb->_maxAngularVelocity);
    body->setAngularVelocity(w);
    body->setLinearVelocity(body->getLinearVelocity() * lf);
    btTransform pose = body->getWorldTransform();
    // Solver corrections must not creep along a locked axis.
    btVector3 o = pose.getOrigin();
    for (int axis = 0; axis < 3; ++axis)
      if (lf[axis] == 0) o[axis] = a->preStepOrigin[axis];
    pose.setOrigin(o);
    body->setWorldTransform(pose);
    Transform* t = rb->transform();
    t->SetPosition(FromBt(pose.getOrigin()));
    t->SetRotation(FromBt(pose.getRotation()));
    a->lastWritten = BodyPose(rb);
  }
}

// ---------------------------------------------------------------- step

PhysicsWork PhysicsWorld::Work() const { return _work; }

// The recording is binary, host byte order: a tag byte, then 'T' teleport: body number
// (uint32, from 0 in order of first appearance) and pose (origin xyz, rotation xyzw as
// floats); 'V' a body's velocities going into a step: body number, linear xyz, angular
// xyz, whether it is kinematic (byte); 'S' a step of the given length (float); 'R' a ray: origin
// xyz, direction xyz, length (floats), layer mask (uint32) and whether it hits triggers (byte).
bool PhysicsWorld::RecordWork(const std::string& path) {
  if (_record) std::fclose(_record);
  _record = std::fopen(path.c_str(), "wb");
  _recordedBodies.clear();
  return _record != nullptr;
}

const uint32_t& PhysicsWorld::RecordedBody(const Rigidbody* rb) {
  return _recordedBodies.emplace(rb, static_cast<uint32_t>(_recordedBodies.size())).first->second;
}

void PhysicsWorld::RecordTeleport(const Rigidbody* rb, const btTransform& pose) {
  const btVector3 o = pose.getOrigin();
  const btQuaternion q = pose.getRotation();
  const float f[7] = {o.x(), o.y(), o.z(), q.x(), q.y(), q.z(), q.w()};
  std::fputc('T', _record);
  std::fwrite(&RecordedBody(rb), sizeof(uint32_t), 1, _record);
  std::fwrite(f, sizeof f, 1, _record);
}

void PhysicsWorld::FixedStep() {
  const float dt = Time::FixedDeltaTime();
  ++_work.steps;
  _work.bodies = std::max(_work.bodies, _bodyCount);
  SyncPoses();
  ApplyForces(dt);
  MarkStillActors();
  if (_record) {
    for (auto& a : _actors) {
      if (a->kind != PhysicsActor::Kind::Body || !a->inWorld) continue;
      const auto* body = static_cast<const btRigidBody*>(a->object.get());
      const btVector3 v = body->getLinearVelocity(), w = body->getAngularVelocity();
      const float f[6] = {v.x(), v.y(), v.z(), w.x(), w.y(), w.z()};
      const uint8_t kinematic = a->body->_isKinematic ? 1 : 0;
      std::fputc('V', _record);
      std::fwrite(&RecordedBody(a->body), sizeof(uint32_t), 1, _record);
      std::fwrite(f, sizeof f, 1, _record);
      std::fwrite(&kinematic, 1, 1, _record);
    }
    std::fputc('S', _record);
    std::fwrite(&dt, sizeof dt, 1, _record);
  }
  _world->stepSimulation(dt, 0);
  ++_boundsRevision;
  WriteBack();
  _contacts.AfterStep(*_dispatcher);
}

// ---------------------------------------------------------------- queries

namespace {
struct RayCallback : btCollisionWorld::RayResultCallback {
  uint32_t mask = 0;
  bool hitTriggers = true;
  btVector3 from, to;
  std::vector<RaycastHit>* all = nullptr;
  RaycastHit best;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsActor* a =
        PhysicsActor::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!a || !a->Solid() || (a->layers & mask) == 0) return false;
    return hitTriggers || !a->Trigger();
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const PhysicsActor* a = PhysicsActor::Of(r.m_collisionObject);
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = a ? a->ColliderAt(index) : nullptr;
    if (!c || !(mask & LayerBit(c->gameObject()->Layer())) || (!hitTriggers && c->IsTrigger()))
      return m_closestHitFraction;
    RaycastHit hit;
    hit.collider = c;
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.normal = SafeNormalize(FromBt(n));
    const btVector3 p = from.lerp(to, r.m_hitFraction);
    hit.point = FromBt(p);
    hit.distance = (p - from).length();
    if (all) {
      all->push_back(hit);
      return m_closestHitFraction;  // keep looking along the whole ray
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = hit;
    }
    return r.m_hitFraction;
  }
};

// A compound of one shape (a car's body) tested as Bullet tests a compound, without the
// walk of its one-leaf tree and the two full inverse transforms that walk sets up: the
// ray in the compound's frame against the leaf's box, then the child's shape at the
// child's world pose, the hit naming child 0. The same arithmetic in the same order, so
// the same hits.
struct OneChildHit : btCollisionWorld::RayResultCallback {
  btCollisionWorld::RayResultCallback* user = nullptr;
  bool needsCollision(btBroadphaseProxy* p) const override { return user->needsCollision(p); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = -1;
    shapeInfo.m_triangleIndex = 0;
    if (!r.m_localShapeInfo) r.m_localShapeInfo = &shapeInfo;
    const btScalar result = user->addSingleResult(r, normalInWorld);
    m_closestHitFraction = user->m_closestHitFraction;
    return result;
  }
};

void RayTestOneChild(const btTransform& fromTrans, const btTransform& toTrans,
                     const btCollisionObject* o, const btCompoundShape* compound,
                     const btDbvtNode* leaf, btCollisionWorld::RayResultCallback& cb) {
  const btTransform& world = o->getWorldTransform();
  // btTransform::inverseTimes's origin, alone.
  const btVector3 from = (fromTrans.getOrigin() - world.getOrigin()) * world.getBasis();
  const btVector3 to = (toTrans.getOrigin() - world.getOrigin()) * world.getBasis();
  // As btDbvt::rayTest tests a node.
  btVector3 dir = to - from;
  dir.normalize();
  btVector3 inverse;
  for (int i = 0; i < 3; ++i)
    inverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
  const unsigned int signs[3] = {inverse[0] < 0.0, inverse[1] < 0.0, inverse[2] < 0.0};
  const btScalar lambdaMax = dir.dot(to - from);
  const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
  btScalar tmin = 1.f;
  if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0.f, lambdaMax)) return;
  const btTransform childWorld = world * compound->getChildTransform(0);
  const btCollisionObjectWrapper child(nullptr, compound->getChildShape(0), o, childWorld, -1, 0);
  OneChildHit adder;
  adder.user = &cb;
  adder.m_closestHitFraction = cb.m_closestHitFraction;
  adder.m_flags = cb.m_flags;
  btCollisionWorld::rayTestSingleInternal(fromTrans, toTrans, &child, adder);
}

// The nearest hit among a few objects, tested one by one: a ray that may hit only a handful
// of objects (the cars' probes look for cars, and only those near the probe are handed in)
// costs less this way than a walk of Bullet's broadphase trees. Each object gets the test
// that walk gives it (the ray against its broadphase volume, then against its shape), so
// the nearest hit is the same.
bool RayTestFew(const std::vector<btCollisionObject*>& candidates, RayCallback& cb) {
  // As btCollisionWorld::rayTest sets up its walk.
  btVector3 rayDir = cb.to - cb.from;
  rayDir.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = rayDir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDir[i];
    signs[i] = inverse[i] < 0.0;
  }
  const btScalar lambdaMax = rayDir.dot(cb.to - cb.from);
  btTransform fromTrans, toTrans;
  fromTrans.setIdentity();
  fromTrans.setOrigin(cb.from);
  toTrans.setIdentity();
  toTrans.setOrigin(cb.to);
  // The segment's own box, a hair larger than rounding in the ray's box test could reach:
  // a volume clear of it cannot be hit, and most are (a probe is a few metres long).
  const btScalar slack = btScalar(1e-3) * lambdaMax + btScalar(1e-3);
  btVector3 segLo = cb.from, segHi = cb.from;
  segLo.setMin(cb.to);
  segHi.setMax(cb.to);
  segLo -= btVector3(slack, slack, slack);
  segHi += btVector3(slack, slack, slack);
  for (btCollisionObject* o : candidates) {
    if (cb.m_closestHitFraction == btScalar(0.f)) break;
    const btDbvtNode* leaf = static_cast<btDbvtProxy*>(o->getBroadphaseHandle())->leaf;
    if (!leaf) continue;
    const btVector3& lo = leaf->volume.Mins();
    const btVector3& hi = leaf->volume.Maxs();
    if (lo.x() > segHi.x() || hi.x() < segLo.x() || lo.z() > segHi.z() || hi.z() < segLo.z() ||
        lo.y() > segHi.y() || hi.y() < segLo.y())
      continue;
    const btVector3 bounds[2] = {lo, hi};
    btScalar tmin = 1.f;
    if (!btRayAabb2(cb.from, inverse, signs, bounds, tmin, 0.f, lambdaMax)) continue;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      const btDbvt* tree = compound->getDynamicAabbTree();
      if (compound->getNumChildShapes() == 1 && tree && tree->m_root && tree->m_root->isleaf()) {
        RayTestOneChild(fromTrans, toTrans, o, compound, tree->m_root, cb);
        continue;
      }
    }
    btCollisionWorld::rayTestSingle(fromTrans, toTrans, o, shape, o->getWorldTransform(), cb);
  }
  return true;
}
}  // namespace

PhysicsWorld::RayCandidateList& PhysicsWorld::RayCandidates(uint32_t mask, bool hitTriggers) {
  constexpr size_t kFew = 12;
  for (RayCandidateList& l : _rayCandidates)
    if (l.mask == mask && l.hitTriggers == hitTriggers && l.revision == _actorRevision) return l;
  // Objects came or went since: list again, in creation order.
  std::erase_if(_rayCandidates,
                [&](const RayCandidateList& l) { return l.revision != _actorRevision; });
  RayCandidateList l{mask, hitTriggers, _actorRevision, true, {}, ~uint64_t{0}, {}};
  for (const auto& a : _actors) {
    // What the ray's broadphase filter (RayCallback::needsCollision) lets through.
    if ((a->layers & mask) == 0 || !a->inWorld || !a->object->getBroadphaseHandle()) continue;
    if (!a->Solid() || (!hitTriggers && a->Trigger())) continue;
    l.objects.push_back(a->object.get());
  }
  l.few = l.objects.size() <= kFew;
  _rayCandidates.push_back(std::move(l));
  return _rayCandidates.back();
}

const std::vector<btCollisionObject*>& PhysicsWorld::RayCandidatesNear(RayCandidateList& l,
                                                                       Vec3 from, Vec3 to) {
  if (l.gridRevision != _boundsRevision) {
    // Filed again after every step: any broadphase volume may have moved.
    l.gridRevision = _boundsRevision;
    _rayBoxes.resize(l.objects.size());
    for (size_t i = 0; i < l.objects.size(); ++i) {
      const btDbvtNode* leaf =
          static_cast<const btDbvtProxy*>(l.objects[i]->getBroadphaseHandle())->leaf;
      _rayBoxes[i] =
          leaf ? RayGrid::Box{FromBt(leaf->volume.Mins()), FromBt(leaf->volume.Maxs()), true}
               : RayGrid::Box{};
    }
    l.grid.File(_rayBoxes);
  }
  if (!l.grid.Near(from, to, _rayNearIndexes)) return l.objects;
  _rayNear.clear();
  for (uint32_t i : _rayNearIndexes) _rayNear.push_back(l.objects[i]);
  return _rayNear;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RaycastHit* nearest, std::vector<RaycastHit>* all) {
  ++_work.rays;
  if (_record) {
    const float f[7] = {origin.x,    origin.y,    origin.z,   direction.x,
                        direction.y, direction.z, maxDistance};
    const uint8_t triggers = hitTriggers ? 1 : 0;
    std::fputc('R', _record);
    std::fwrite(f, sizeof f, 1, _record);
    std::fwrite(&layerMask, sizeof layerMask, 1, _record);
    std::fwrite(&triggers, 1, 1, _record);
  }
  const float len = glm::length(direction);
  if (!Finite(origin) || !Finite(direction) || !(len > 1e-12f) || !(maxDistance > 0) ||
      layerMask == 0)
    return false;
  maxDistance = std::min(maxDistance, 1e6f);
  RayCallback cb;
  cb.mask = layerMask;
  cb.hitTriggers = hitTriggers;
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + direction / len * maxDistance);
  cb.all = all;
  if (all) {
    _world->rayTest(cb.from, cb.to, cb);
  } else {
    RayCandidateList& l = RayCandidates(layerMask, hitTriggers);
    RayTestFew(l.few ? l.objects : RayCandidatesNear(l, origin, FromBt(cb.to)), cb);
  }
  if (all) {
    std::sort(all->begin(), all->end(),
              [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return !all->empty();
  }
  if (!cb.hasHit()) return false;
  if (nearest) *nearest = cb.best;
  return true;
}

namespace {
// What a character's sweeps and push-outs may touch: solid colliders on layers that
// meet its own, never itself.
bool CharacterMeets(const PhysicsActor* self, const PhysicsActor* a) {
  if (!a || a == self || !a->Solid() || a->Trigger()) return false;
  return PhysicsLayers::MasksCollide(self->layers, a->layers);
}
bool CharacterMeetsCollider(const PhysicsActor* self, const Collider* c) {
  return c && !c->IsTrigger() &&
         PhysicsLayers::Collide(self->single->gameObject()->Layer(), c->gameObject()->Layer());
}

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const PhysicsActor* self = nullptr;
  btVector3 dir;
  btVector3 normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return CharacterMeets(self,
                          PhysicsActor::Of(static_cast<btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const PhysicsActor* a = PhysicsActor::Of(r.m_hitCollisionObject);
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (!a || !CharacterMeetsCollider(self, a->ColliderAt(index))) return m_closestHitFraction;
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Only surfaces facing the motion stop it; one we are leaving or gliding along does
    // not (a sweep that starts touching reports it at fraction 0).
    if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      normal = n.normalized();
    }
    return r.m_hitFraction;
  }
};

struct PushOutCallback : btCollisionWorld::ContactResultCallback {
  const PhysicsActor* self = nullptr;
  float deepest = 0;  // most negative separation
  btVector3 push{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return CharacterMeets(self,
                          PhysicsActor::Of(static_cast<btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    const bool selfIs0 = PhysicsActor::Of(w0->getCollisionObject()) == self;
    const PhysicsActor* other = PhysicsActor::Of((selfIs0 ? w1 : w0)->getCollisionObject());
    if (!other || !CharacterMeetsCollider(self, other->ColliderAt(selfIs0 ? i1 : i0))) return 0;
    if (cp.getDistance() < deepest) {
      deepest = cp.getDistance();
      // The normal on object 1 points toward object 0.
      push = selfIs0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};
}  // namespace

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController* cc, Vec3 delta) {
  PhysicsActor* self = cc->_actor;
  btCollisionObject* obj = self->object.get();
  auto* shape = static_cast<btConvexShape*>(cc->_shape.get());
  const float skin = std::max(0.0f, cc->_skinWidth);
  const float groundCos = std::cos(cc->_slopeLimit * Math::Deg2Rad);
  CollisionFlags flags = CollisionFlags::None;

  btTransform pose = ColliderPose(cc);
  auto pushOut = [&]() {
    for (int i = 0; i < 4; ++i) {
      obj->setWorldTransform(pose);
      PushOutCallback cb;
      cb.self = self;
      _world->contactTest(obj, cb);
      if (cb.deepest > -1e-4f) break;
      pose.setOrigin(pose.getOrigin() + cb.push.normalized() * (-cb.deepest + 1e-4f));
      if (cb.push.y() > groundCos) flags = flags | CollisionFlags::Below;
    }
  };
  pushOut();  // a sweep that starts inside reports fraction 0 and cannot free itself
  btVector3 remaining = ToBt(delta);
  for (int i = 0; i < 4; ++i) {
    const float len = remaining.length();
    if (len < 1e-6f) break;
    SweepCallback cb;
    cb.self = self;
    cb.dir = remaining / len;
    btTransform to = pose;
    to.setOrigin(pose.getOrigin() + remaining);
    _world->convexSweepTest(shape, pose, to, cb, 0);
    if (!cb.hasHit()) {
      pose.setOrigin(pose.getOrigin() + remaining);
      break;
    }
    const float travel = std::max(0.0f, cb.m_closestHitFraction * len - skin);
    pose.setOrigin(pose.getOrigin() + cb.dir * travel);
    const btVector3 n = cb.normal;
    if (n.y() > groundCos)
      flags = flags | CollisionFlags::Below;
    else if (n.y() < -0.7f)
      flags = flags | CollisionFlags::Above;
    else
      flags = flags | CollisionFlags::Sides;
    remaining = cb.dir * (len - travel);
    remaining -= n * remaining.dot(n);  // slide along what we hit
  }
  pushOut();
  obj->setWorldTransform(pose);
  Transform* t = cc->transform();
  t->SetPosition(FromBt(pose.getOrigin()) - cc->Center() * t->LossyScale());
  return flags;
}
