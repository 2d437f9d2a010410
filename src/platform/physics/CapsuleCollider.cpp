/*
 * Gives the Collider base a capsule along a chosen local axis. Each setter stores its value and
 * calls ShapeChanged, and MakeShape turns the stored numbers and a world scale into the Bullet
 * class for that axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int direction) {
  _direction = Clamp(direction, 0, 2);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
  // Clamped again because Describe exposes the field with no range; the axis also indexes scale
  // below.
  const int axis = Clamp(_direction, 0, 2);
  // A capsule's section is round, so the larger cross scale wins. With axis 1, scale (2, 3, 1),
  // radius 0.5 and height 2, r is 1 and h is 6 - 2 = 4.
  const float across = axis == 0
                           ? std::max(scale.y, scale.z)
                           : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
  float r = std::abs(_radius) * across;
  r = r > 1e-4f ? r : 1e-4f;
  // Bullet's height is the distance between the cap centres.
  const float h = std::max(0.0f, std::abs(_height) * scale[axis] - 2 * r);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
  return std::make_unique<btCapsuleShape>(r, h);
}

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
  t.Field("_isTrigger", &CapsuleCollider::_isTrigger);
  t.Field("_center", &CapsuleCollider::_center);
  t.Field("_radius", &CapsuleCollider::_radius, FieldRange::Above(0, 1e6));
  t.Field("_height", &CapsuleCollider::_height, FieldRange::Above(0, 1e6));
  t.Field("_direction", &CapsuleCollider::_direction);
}

template struct RegisteredType<CapsuleCollider>;
