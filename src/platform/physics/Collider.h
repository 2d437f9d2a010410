#pragma once
// Base of the collision shapes. A collider on an object with a Rigidbody, or below one,
// moves with that body; one with no rigid body above it is static and follows its
// transform. A trigger collider reports overlaps and never pushes anything.
#include <cstdint>
#include <memory>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

class btCollisionShape;
class Rigidbody;
struct PhysicsActor;

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  /// Offset of the shape's centre from the object's origin, in local units.
  Vec3 Center() const { return _center; }
  void SetCenter(Vec3 center) { _center = center; }
  /// The rigid body this collider moves with, or nullptr when it is static.
  Rigidbody* AttachedRigidbody() const;
  /// Whether its shape stands upright whatever the object's rotation (a character's).
  bool StandsUpright() const { return _upright; }
  /// Whether the collider is part of the physics world now (active and enabled).
  bool InWorld() const { return _actor != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  friend class PhysicsWorld;
  friend class ContactEvents;  // reads the layer and trigger flag it was filtered with
  /// A new shape for the given world scale (absolute per axis).
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
  /// Call after a size change so the world rebuilds the shape.
  void ShapeChanged();

  bool _isTrigger = false;
  bool _upright = false;  // the shape stands upright whatever the object's rotation
  Vec3 _center{0.0f};     // local units

 private:
  PhysicsActor* _actor = nullptr;  // the world's record this collider belongs to
  int _childIndex = -1;            // index in its rigid body's compound shape
  std::unique_ptr<btCollisionShape> _shape;
  Vec3 _shapeScale{0.0f};
  int _layer = 0;  // the layer it was filtered with
  // The transform's WorldVersion when the world last copied its pose or checked its
  // scale; 0: never. Only colliders whose transform moved are read again.
  uint32_t _poseVersion = 0;
  uint32_t _scaleVersion = 0;
  Vec3 _poseCenter{0.0f};  // the centre the copied pose was taken with
};
