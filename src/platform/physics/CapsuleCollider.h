#pragma once
// A capsule collision shape along one local axis.
#include "platform/physics/Collider.h"

template <class T>
class TypeInfo;

class CapsuleCollider : public Collider {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  /// Total height including both caps, local units.
  float Height() const { return _height; }
  void SetHeight(float height);
  /// The capsule's axis: 0 = X, 1 = Y, 2 = Z.
  int Direction() const { return _direction; }
  void SetDirection(int direction);

  static void Describe(TypeInfo<CapsuleCollider>& t);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

 private:
  float _radius = 0.5f;  // local units
  float _height = 2.0f;  // local units, caps included
  int _direction = 1;    // 0 X, 1 Y, 2 Z
};
