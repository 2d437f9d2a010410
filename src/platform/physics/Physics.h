#pragma once
// Scene queries and global settings of the physics world.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

/// What the world has done since the start: what a benchmark repeats with Bullet alone.
struct PhysicsWork {
  uint64_t steps = 0;      // fixed steps
  uint64_t rays = 0;       // rays cast
  uint64_t teleports = 0;  // bodies the game moved (teleported or kinematically moved)
  uint64_t bodies = 0;     // the most rigid bodies in the world at one step
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = PhysicsLayers::kAllLayers;

  static PhysicsWork Work();
  /// Writes the world's work from now on to `path` (each step, each body the game moved
  /// with its new pose, each ray), for a benchmark to repeat with Bullet alone; false when
  /// the file cannot be written.
  static bool RecordWork(const std::string& path);

  /// The nearest collider on a layer in `layerMask` along the ray within `maxDistance`.
  /// Rays starting inside a shape do not hit that shape. False for a zero direction.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e5f,
                      uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      Vec3 origin, Vec3 direction, float maxDistance = 1e5f, uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// Stops (or restores) collisions and contacts between two layers, both ways.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  /// World gravity, units per second squared; (0, -9.81, 0) by default.
  static Vec3 Gravity();
  static void SetGravity(Vec3 gravity);

  /// Queries see poses as of the last physics step; this brings moved transforms in now.
  static void SyncTransforms();
};
