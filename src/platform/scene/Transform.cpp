/*
 * Derives world poses from local position, rotation and scale, and answers questions about the
 * hierarchy. The world setters convert their argument into the parent's space, store it as a local
 * value and drop the cached matrix and rotation here and below. The next read rebuilds what it
 * needs by recursing up through the parents.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

void Transform::Invalidate() {
  // With both caches stale here, everything below is stale too, so the walk can end. One valid
  // cache is enough to go on, since matrix and rotation are filled separately.
  if (!_matrixValid && !_rotationValid) return;
  _matrixValid = false;
  _rotationValid = false;
  ++_version;
  for (Transform* c : _children) c->Invalidate();
}

Mat4 Transform::LocalToWorld() const {
  if (!_matrixValid) {
    // Scale applies first, then rotation, then translation.
    Mat4 m = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
             glm::scale(Mat4(1.0f), _localScale);
    // The recursive call also validates the parent's matrix, which the early return in Invalidate
    // relies on.
    _worldMatrix = _parent ? _parent->LocalToWorld() * m : m;
    _matrixValid = true;
  }
  return _worldMatrix;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const {
  return _parent ? Vec3(_parent->LocalToWorld() * Vec4(_localPosition, 1.0f)) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
  _localPosition = _parent ? Vec3(_parent->WorldToLocal() * Vec4(world, 1.0f)) : world;
  Invalidate();
}

Quat Transform::Rotation() const {
  if (!_rotationValid) {
    _worldRotation =
        _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
    _rotationValid = true;
  }
  return _worldRotation;
}

void Transform::SetRotation(Quat world) {
  world = glm::normalize(world);
  _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * world) : world;
  Invalidate();
}

Vec3 Transform::LossyScale() const {
  // Multiplies per axis: a parent scale of (2, 2, 2) and a local (1, 3, 1) give (2, 6, 2).
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (_parent) {
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
  }
  Scene* s = gameObject()->GetScene();
  // A root outside any scene reports index 0.
  if (!s) return 0;
  auto roots = s->RootObjects();
  auto it = std::find(roots.begin(), roots.end(), gameObject());
  return static_cast<int>(it - roots.begin());
}

// Each name is matched against direct children only, and the first match wins without
// backtracking: if two children are called A and only the second holds B, "A/B" gives nullptr. An
// empty path returns this transform.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string name =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (name.empty() || name == ".") {
      // "a//b" or a leading "./": stay where we are
    } else {
      const Transform* next = nullptr;
      for (Transform* c : cur->_children) {
        if (c->gameObject()->Name() == name) {
          next = c;
          break;
        }
      }
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself; nullptr gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

std::string Transform::Path() const {
  std::string p = gameObject()->Name();
  for (const Transform* t = _parent; t; t = t->_parent) p = t->gameObject()->Name() + "/" + p;
  return p;
}
