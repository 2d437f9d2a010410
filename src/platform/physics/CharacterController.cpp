/*
 * Moves an upright capsule by a requested offset and records the outcome. Move passes the offset
 * to PhysicsWorld while the collider is in the world and otherwise shifts the transform directly,
 * then derives the velocity from the change in position.
 */
#include "platform/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

CollisionFlags CharacterController::Move(Vec3 delta) {
  // One NaN or infinite component cancels the whole offset, but the flags and velocity are still
  // refreshed.
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z))
    delta = Vec3(0.0f);
  const Vec3 start = transform()->Position();
  if (InWorld()) {
    _flags = PhysicsWorld::Get().MoveCharacter(this, delta);
  } else {
    // Out of the world (disabled): nothing to slide along.
    transform()->SetPosition(start + delta);
    _flags = CollisionFlags::None;
  }
  const float dt = Time::InFixedStep() ? Time::FixedDeltaTime() : Time::DeltaTime();
  // Uses the distance really covered: asked for 1 but stopped after 0.5, a step of 0.02 gives 25.
  // A zero step gives zero instead of a division by zero.
  _velocity = dt > 0 ? (transform()->Position() - start) / dt : Vec3(0.0f);
  return _flags;
}

void CharacterController::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}
void CharacterController::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(Vec3 scale) const {
  float r = std::abs(_radius) * std::max(scale.x, scale.z);
  r = r > 1e-4f ? r : 1e-4f;
  // When the caps use up the height, h is 0 and the shape is a sphere.
  const float h = std::max(0.0f, std::abs(_height) * scale.y - 2 * r);
  return std::make_unique<btCapsuleShape>(r, h);
}

void CharacterController::Describe(TypeInfo<CharacterController>& t) {
  t.Field("_center", &CharacterController::_center);
  t.Field("_radius", &CharacterController::_radius, FieldRange::Above(0, 1e6));
  t.Field("_height", &CharacterController::_height, FieldRange::Above(0, 1e6));
  t.Field("_slopeLimit", &CharacterController::_slopeLimit);
  t.Field("_skinWidth", &CharacterController::_skinWidth);
}

template struct RegisteredType<CharacterController>;
