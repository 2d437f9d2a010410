/*
 * Turns a shape's authored fields into a mesh and keeps a list of the renderers that are enabled.
 * Awake pushes the loaded values through the setters, enabling and disabling maintain the list,
 * and drawing code can compare GeometryKey with the one it last saw to decide whether BuildMesh
 * has to run again. Colour and transform stay out of both, so moving or recolouring an object
 * needs no new mesh.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Transform.h"

namespace {
// Holds plain pointers without owning them; OnDisable has to run before a renderer is destroyed,
// or its entry would dangle.
std::vector<MeshRenderer*> s_all;

float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// Each step depends on the hash so far, so order counts: swapping the x and y sizes gives a
// different sequence, not the same sum.
void Mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
// Hashes the exact bit pattern, so even the smallest change of a float counts; 0 and -0 differ
// too, which costs at most a needless rebuild.
void Mix(std::uint64_t& h, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  Mix(h, static_cast<std::uint64_t>(bits));
}
}  // namespace

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
  t.Field("_shape", &MeshRenderer::_shape);
  t.Field("_size", &MeshRenderer::_size);
  t.Field("_center", &MeshRenderer::_center);
  t.Field("_segments", &MeshRenderer::_segments);
  t.Field("_rings", &MeshRenderer::_rings);
  t.Field("_color", &MeshRenderer::_color);
}

template struct RegisteredType<MeshRenderer>;

const std::vector<MeshRenderer*>& MeshRenderer::All() { return s_all; }

void MeshRenderer::SetShape(PrimitiveShape shape) { _shape = shape; }

void MeshRenderer::SetSize(Vec3 size) {
  _size = {NonNegative(size.x), NonNegative(size.y), NonNegative(size.z)};
}

void MeshRenderer::SetSegments(int segments) { _segments = Clamp(segments, 3, 64); }
void MeshRenderer::SetRings(int rings) { _rings = Clamp(rings, 2, 32); }

void MeshRenderer::SetColor(::Color c) {
  _color = {Clamped(c.r), Clamped(c.g), Clamped(c.b), Clamped(c.a)};
}

// Authored values pass the same limits as code.
void MeshRenderer::Awake() {
  SetSize(_size);
  SetSegments(_segments);
  SetRings(_rings);
  SetColor(_color);
}

void MeshRenderer::OnEnable() {
  // Enabling twice must not list the renderer twice.
  if (std::find(s_all.begin(), s_all.end(), this) == s_all.end()) s_all.push_back(this);
}

void MeshRenderer::OnDisable() { std::erase(s_all, this); }

Mesh MeshRenderer::BuildMesh() const {
  const float radius = _size.x * 0.5f;
  Mesh shape;
  switch (_shape) {
    case PrimitiveShape::Box:
      shape = Primitives::Box(_size);
      break;
    case PrimitiveShape::Cylinder:
      shape = Primitives::Cylinder(radius, _size.y, _segments);
      break;
    case PrimitiveShape::Sphere:
      shape = Primitives::Sphere(radius, _segments, _rings);
      break;
    case PrimitiveShape::Capsule:
      // The total height cannot be less than the diameter: a size of x = 2, y = 1 gives radius 1
      // and height 2, two caps with no straight part.
      shape = Primitives::Capsule(radius, std::max(_size.y, _size.x), _segments, _rings);
      break;
    case PrimitiveShape::Plane:
      shape = Primitives::Plane(_size.x, _size.z);
      break;
  }
  if (_center == Vec3(0.0f)) return shape;
  Mesh moved;
  // The offset is baked into the vertices, so LocalToWorld must not add it again.
  moved.Append(shape, glm::translate(Mat4(1.0f), _center));
  return moved;
}

Mat4 MeshRenderer::LocalToWorld() const { return transform()->LocalToWorld(); }

std::uint64_t MeshRenderer::GeometryKey() const {
  std::uint64_t h = 1469598103934665603ull;
  Mix(h, static_cast<std::uint64_t>(_shape));
  for (int i = 0; i < 3; ++i) Mix(h, _size[i]);
  for (int i = 0; i < 3; ++i) Mix(h, _center[i]);
  Mix(h, static_cast<std::uint64_t>(_segments));
  Mix(h, static_cast<std::uint64_t>(_rings));
  return h;
}
