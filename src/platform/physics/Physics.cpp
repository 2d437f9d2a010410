/*
 * Forwards scene queries and global settings to the single PhysicsWorld, created on first use, and
 * layer-pair rules to the static PhysicsLayers matrix, holding no state itself.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace {
// UseGlobal counts as hitting triggers, since only Ignore turns them off.
bool HitsTriggers(QueryTriggerInteraction q) { return q != QueryTriggerInteraction::Ignore; }
}  // namespace

// On a miss `hit` keeps its old contents, so read it only after true.
bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask,
                                     HitsTriggers(triggers), &hit, nullptr);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask,
                                     HitsTriggers(triggers), nullptr, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  // A non-finite ray, zero direction or empty mask leaves the list empty.
  PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers),
                              nullptr, &hits);
  return hits;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The matrix stores which layers meet, hence the negation; existing pairs are re-filtered at the
  // next sync or step.
  PhysicsLayers::SetCollision(a, b, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !PhysicsLayers::Collide(a, b); }

PhysicsWork Physics::Work() { return PhysicsWorld::Get().Work(); }
bool Physics::RecordWork(const std::string& path) { return PhysicsWorld::Get().RecordWork(path); }
Vec3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }
// A non-finite vector is dropped and the old gravity stays.
void Physics::SetGravity(Vec3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
