#pragma once
// A box collision shape.
#include "platform/physics/Collider.h"

template <class T>
class TypeInfo;

class BoxCollider : public Collider {
 public:
  /// Full edge lengths, local units.
  Vec3 Size() const { return _size; }
  void SetSize(Vec3 size);

  static void Describe(TypeInfo<BoxCollider>& t);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

 private:
  Vec3 _size{1.0f};  // local units
};
