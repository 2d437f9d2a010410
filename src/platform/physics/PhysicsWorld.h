#pragma once
// Internals of the physics service: the Bullet world, one record (actor) per Bullet
// collision object, pose syncing around the fixed step, rays and character moves. The
// touching pairs' enter/stay/exit calls are ContactEvents', the rays' grid RayGrid's.
// Game code uses Rigidbody, the colliders and Physics instead.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/ContactEvents.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayGrid.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Runtime.h"

class CharacterController;
class Collider;
class Rigidbody;
enum class CollisionFlags : uint32_t;

/// One Bullet collision object and the colliders it stands for.
struct PhysicsActor {
  enum class Kind {
    Static,           // one collider with no rigid body above it
    Body,             // a Rigidbody: a compound of its solid colliders
    AttachedTrigger,  // one trigger collider moving with a Rigidbody
    Character,        // one CharacterController
  };
  Kind kind = Kind::Static;
  Rigidbody* body = nullptr;        // Body: the owner; AttachedTrigger: the body it rides
  Collider* single = nullptr;       // every kind but Body
  std::vector<Collider*> children;  // Body: compound children, in shape order
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btDefaultMotionState> motion;
  uint32_t layers = 0;      // one bit per layer of its colliders
  btTransform lastWritten;  // Body: the pose last written to the transform
  // Body: the transform's WorldVersion at the last sync (0: none since a rebuild). Written
  // back after each step, a body is read again at the next; one only the game moves (a
  // kinematic one) is read when it moved.
  uint32_t syncVersion = 0;
  btVector3 preStepOrigin;  // Body: origin before the step, for position locks
  bool inWorld = false;
  // Where the last step's contacts were found, and whether this step finds it there still
  // (same pose, same shapes): a pair of two still actors keeps its contacts unchanged.
  btTransform detectedPose;
  bool shapeMoved = true;  // a compound child moved, or it (re)entered the world
  bool still = false;

  /// The actor a Bullet object stands for (its user pointer), or nullptr.
  static PhysicsActor* Of(const btCollisionObject* o) {
    return o ? static_cast<PhysicsActor*>(o->getUserPointer()) : nullptr;
  }
  Collider* ColliderAt(int childIndex) const;
  /// Every child index stands for the same collider.
  bool OneCollider() const { return kind != Kind::Body || children.size() == 1; }
  bool Solid() const;  // has something that can touch
  bool Trigger() const;
  bool Moves() const;  // a rigid body or a character: pairs need at least one
};

class PhysicsWorld final : public RuntimeSystem {
 public:
  static PhysicsWorld& Get();

  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  /// A collider's trigger flag or shape changed: rebuild its place in the world.
  void RefreshCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  /// Mass, kinematic flag, gravity or constraints changed.
  void RefreshBody(Rigidbody* rb);
  void SetBodyVelocity(Rigidbody* rb, Vec3 v);
  void SetBodyAngularVelocity(Rigidbody* rb, Vec3 w);
  Vec3 BodyVelocity(const Rigidbody* rb) const;
  Vec3 BodyAngularVelocity(const Rigidbody* rb) const;

  CollisionFlags MoveCharacter(CharacterController* cc, Vec3 delta);

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
               RaycastHit* nearest, std::vector<RaycastHit>* all);
  void SyncTransforms();
  Vec3 Gravity() const { return _gravity; }
  void SetGravity(Vec3 g);

  void FixedStep() override;
  /// The content's layer pairs that never meet (the previous content's meet again).
  void LayerCollisionsLoaded(const std::vector<std::pair<int, int>>& ignored) override;

  PhysicsWork Work() const;
  bool RecordWork(const std::string& path);

  /// Bullet collision objects in the world (tests).
  int ObjectCount() const { return _world->getNumCollisionObjects(); }
  /// Touching pairs as of the last step (tests).
  size_t PairCount() const { return _contacts.PairCount(); }

 private:
  PhysicsWorld();

  void Attach(Collider* c);
  void Detach(Collider* c);
  void RebuildBody(PhysicsActor* a);
  void ApplyBodySettings(PhysicsActor* a);
  void AddObject(PhysicsActor* a);
  void RemoveObject(PhysicsActor* a);
  void DestroyActor(PhysicsActor* a);
  Rigidbody* OwnerOf(const Collider* c) const;
  void SyncPoses();
  void ApplyForces(float dt);
  void WriteBack();
  void MarkStillActors();

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btOverlapFilterCallback> _filter;
  btEmptyShape _emptyShape;
  Vec3 _gravity{0.0f, -9.81f, 0.0f};

  std::vector<std::unique_ptr<PhysicsActor>> _actors;  // creation order
  std::vector<Collider*> _colliders;                   // registered, in order
  uint32_t _layerRevision = 0;
  std::vector<std::pair<int, int>> _contentIgnored;  // as the build list named them

  ContactEvents _contacts;
  PhysicsWork _work;
  uint64_t _bodyCount = 0;
  // The work's recording (RecordWork): the file, and each recorded body's number.
  std::FILE* _record = nullptr;
  std::map<const Rigidbody*, uint32_t> _recordedBodies;
  const uint32_t& RecordedBody(const Rigidbody* rb);
  void RecordTeleport(const Rigidbody* rb, const btTransform& pose);

  // The objects a ray with a given mask may hit (see Raycast), listed again whenever an
  // object enters or leaves the world; a crowd of them is filed in a grid as well, so a
  // short probe tests only those near it.
  struct RayCandidateList {
    uint32_t mask;
    bool hitTriggers;
    uint64_t revision;
    bool few;
    std::vector<btCollisionObject*> objects;  // creation order
    uint64_t gridRevision;                    // _boundsRevision when filed
    RayGrid grid;
  };
  RayCandidateList& RayCandidates(uint32_t mask, bool hitTriggers);
  // The candidates whose cells the segment from-to crosses, in creation order.
  const std::vector<btCollisionObject*>& RayCandidatesNear(RayCandidateList& l, Vec3 from, Vec3 to);
  std::vector<RayCandidateList> _rayCandidates;
  std::vector<btCollisionObject*> _rayNear;  // reused by RayCandidatesNear
  std::vector<uint32_t> _rayNearIndexes;
  std::vector<RayGrid::Box> _rayBoxes;
  uint64_t _actorRevision = 0;
  uint64_t _boundsRevision = 0;  // any broadphase volume may have changed since
};
