#pragma once
// Scene queries and global settings of the physics world.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

class Physics {
 public:
  static constexpr uint32_t kAllLayers = PhysicsLayers::kAllLayers;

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
