/*
 * Gives the Collider base a box: a resize stores the edge lengths and calls ShapeChanged, and
 * MakeShape builds a Bullet box from the stored size and a world scale.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

namespace {
float Positive(float v) { return v > 1e-4f ? v : 1e-4f; }  // also turns NaN into the floor
}  // namespace

void BoxCollider::SetSize(Vec3 size) {
  _size = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
  // Bullet takes half extents: an edge of 2 at scale 3 gives 3.
  const Vec3 half = _size * scale * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(
      Positive(std::abs(half.x)), Positive(std::abs(half.y)), Positive(std::abs(half.z))));
}

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
  t.Field("_isTrigger", &BoxCollider::_isTrigger);
  t.Field("_center", &BoxCollider::_center);
  t.Field("_size", &BoxCollider::_size, FieldRange::Above(0, 1e6));
}

template struct RegisteredType<BoxCollider>;
