#pragma once
// The collision matrix of the 32 object layers: which layers' colliders meet.
// Kept symmetric by construction; every pair collides until content says otherwise.
#include <cstdint>

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  /// Whether colliders on layers a and b meet (false for layers outside 0..31).
  static bool Collide(int a, int b);
  /// The layers that layer `layer` meets, one bit per layer.
  static uint32_t CollisionMask(int layer);
  /// Whether any layer of mask a meets any layer of mask b.
  static bool MasksCollide(uint32_t a, uint32_t b);
  /// Sets both a-b and b-a; out-of-range layers are ignored.
  static void SetCollision(int a, int b, bool collide);
  /// Every pair collides again.
  static void Reset();
  /// Bumped on every change, so the world knows to re-filter its pairs.
  static uint32_t Revision();
};
