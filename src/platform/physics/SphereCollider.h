#pragma once
// A sphere collision shape.
#include "platform/physics/Collider.h"

template <class T>
class TypeInfo;

class SphereCollider : public Collider {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);

  static void Describe(TypeInfo<SphereCollider>& t);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

 private:
  float _radius = 0.5f;  // local units; scaled by the largest axis scale
};
