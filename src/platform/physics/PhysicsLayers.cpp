/*
 * Holds the layer collision matrix as one 32-bit row per layer, built on first use with every bit
 * set, plus a revision counter that lets PhysicsWorld notice changes.
 */
#include "platform/physics/PhysicsLayers.h"

namespace {
struct Matrix {
  uint32_t rows[PhysicsLayers::kCount];
  uint32_t revision = 0;
  Matrix() {
    for (auto& r : rows) r = PhysicsLayers::kAllLayers;
  }
};
Matrix& M() {
  static Matrix m;
  return m;
}
bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kCount; }
}  // namespace

bool PhysicsLayers::Collide(int a, int b) {
  if (!InRange(a) || !InRange(b)) return false;
  return (M().rows[a] >> b) & 1u;
}

uint32_t PhysicsLayers::CollisionMask(int layer) { return InRange(layer) ? M().rows[layer] : 0u; }

bool PhysicsLayers::MasksCollide(uint32_t a, uint32_t b) {
  // Walks the set bits of a and stops once none remain: a = 4 reaches row 2 after two shifts and
  // tests it against b.
  for (int layer = 0; a != 0 && layer < kCount; ++layer, a >>= 1)
    if ((a & 1u) && (M().rows[layer] & b)) return true;
  return false;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) return;
  auto& m = M();
  if (collide) {
    m.rows[a] |= 1u << b;
    m.rows[b] |= 1u << a;
  } else {
    m.rows[a] &= ~(1u << b);
    m.rows[b] &= ~(1u << a);
  }
  // Rises even when the bits were already so, and each rise makes the world re-add its actors at
  // the next sync.
  ++m.revision;
}

void PhysicsLayers::Reset() {
  auto& m = M();
  for (auto& r : m.rows) r = kAllLayers;
  ++m.revision;
}

uint32_t PhysicsLayers::Revision() { return M().revision; }
