#pragma once
// A walking body: an upright capsule moved by Move(delta), which slides along what it
// meets instead of passing through, and never ends inside solid colliders. Dynamic
// bodies collide with it; triggers see it; it receives no contact callbacks.
#include <cstdint>

#include "platform/physics/Collider.h"

template <class T>
class TypeInfo;

/// Which sides Move touched something on. Combine with &.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(CollisionFlags a, CollisionFlags b) {
  return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0;
}

class CharacterController : public Collider {
 public:
  CharacterController() { _upright = true; }

  /// Moves by a world offset with collide-and-slide; returns the sides touched.
  CollisionFlags Move(Vec3 delta);
  /// The distance covered by the last Move divided by that frame's time.
  Vec3 Velocity() const { return _velocity; }
  /// Whether the last Move ended standing on something.
  bool IsGrounded() const { return HasAny(_flags, CollisionFlags::Below); }
  CollisionFlags Flags() const { return _flags; }

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  /// Total height including both caps.
  float Height() const { return _height; }
  void SetHeight(float height);
  /// Steepest slope counted as ground, degrees.
  float SlopeLimit() const { return _slopeLimit; }
  void SetSlopeLimit(float degrees) { _slopeLimit = Clamp(degrees, 0.0f, 90.0f); }

  static void Describe(TypeInfo<CharacterController>& t);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

 private:
  float _radius = 0.5f;       // local units
  float _height = 2.0f;       // local units, caps included
  float _slopeLimit = 45.0f;  // degrees
  float _skinWidth = 0.01f;   // gap kept to what it touches, world units
  Vec3 _velocity{0.0f};
  CollisionFlags _flags = CollisionFlags::None;
  friend class PhysicsWorld;
};
