#pragma once
// The result of a ray cast.
#include "platform/math/Math.h"

class Collider;
class Rigidbody;
class Transform;

/// Whether a query sees trigger colliders. UseGlobal means Collide.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
  Vec3 point{0.0f};    ///< World point where the ray met the collider.
  Vec3 normal{0.0f};   ///< Surface normal there, facing the ray.
  float distance = 0;  ///< From the ray's origin, world units.
  Collider* collider = nullptr;
  /// The collider's rigid body, or nullptr for a static collider.
  Rigidbody* rigidbody() const;
  /// The collider's transform (nullptr when nothing was hit).
  Transform* transform() const;
};
