#pragma once
// What a contact callback (OnCollisionEnter/Stay/Exit) receives: the other side of a
// touching pair of solid colliders, seen from the behaviour being called.
#include <vector>

#include "platform/math/Math.h"

class Collider;
class GameObject;
class Rigidbody;

/// One point of a contact, in world space.
struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};     ///< Points from the other collider toward this one.
  float separation = 0;  ///< Negative while the shapes overlap.
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    ///< The other collider.
  Rigidbody* rigidbody = nullptr;  ///< The other collider's rigid body, or nullptr.
  /// The other rigid body's object when it has one, else the other collider's object.
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;  ///< Empty on exit.
  Vec3 relativeVelocity{0.0f};         ///< The other side's velocity minus this side's.
  Vec3 impulse{0.0f};                  ///< Total impulse the solver applied this step.
};
