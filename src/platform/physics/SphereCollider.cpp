/*
 * Supplies the physics world with a sphere whose radius follows the object's scale, and reports a
 * changed radius through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
  // A sphere cannot stretch per axis, so the largest scale wins: radius 0.5 under scale (1, 2, 3)
  // gives 1.5.
  const float r = std::abs(_radius) * std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(r > 1e-4f ? r : 1e-4f);
}

void SphereCollider::Describe(TypeInfo<SphereCollider>& t) {
  t.Field("_isTrigger", &SphereCollider::_isTrigger);
  t.Field("_center", &SphereCollider::_center);
  t.Field("_radius", &SphereCollider::_radius, FieldRange::Above(0, 1e6));
}

template struct RegisteredType<SphereCollider>;
