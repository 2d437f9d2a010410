#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Transform : public Component {
 public:
  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) {
    _localPosition = p;
    Invalidate();
  }
  Quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quat q) {
    _localRotation = glm::normalize(q);
    Invalidate();
  }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) {
    _localScale = s;
    Invalidate();
  }
  Vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) {
    _localRotation = EulerToQuat(degrees);
    Invalidate();
  }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  /// World scale, ignoring any shear from rotated parents.
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

  Transform* Parent() const { return _parent; }
  /// Moves under `parent` (nullptr: the scene root). keepWorld keeps the world pose.
  void SetParent(Transform* parent, bool keepWorld = true);
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// A descendant by name, or by a path of names "A/B/C"; nullptr when absent.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;
  /// The path of names from the scene root, "Root/Child".
  std::string Path() const;

  /// A number that changes whenever the world pose or scale may have changed since this
  /// was last read (a change here or above). Reading it brings the cached pose up to date,
  /// so a system that keeps a copy of the pose refreshes only what moved.
  uint32_t WorldVersion() const {
    if (!_matrixValid) LocalToWorld();
    if (!_rotationValid) Rotation();
    return _version;
  }

 private:
  friend class GameObject;
  friend class SceneRuntime;
  // Drops the cached world pose of this transform and everything below it.
  void Invalidate();

  Vec3 _localPosition{0.0f};
  Quat _localRotation{1, 0, 0, 0};
  Vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  // The world matrix and rotation, computed on demand and kept until a local value or the
  // parent changes here or above. A valid cache below implies a valid one above, so
  // invalidating stops at the first transform that is already stale.
  mutable Mat4 _worldMatrix{1.0f};
  mutable Quat _worldRotation{1, 0, 0, 0};
  mutable bool _matrixValid = false;
  mutable bool _rotationValid = false;
  uint32_t _version = 1;  // bumped whenever a valid cache is dropped
};
