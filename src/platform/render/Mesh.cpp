/*
 * Builds a flat-shaded triangle list: every three vertices form one triangle and share its normal.
 * Quads and facing variants all go through the basic AddTriangle, which drops unusable input
 * without an error, so the vertex count may be lower than expected.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color colour) {
  if (!Finite(a) || !Finite(b) || !Finite(c)) return;
  // Points to the side from which a, b, c run counter-clockwise; its length is twice the area.
  const Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // Slivers (area tiny next to the longest edge, as at a sphere's pole) have no
  // meaningful facing and would shade as noise.
  const float longest = std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
  // Written as negations so that NaN is rejected too. With a longest edge of 2 the limit is 4e-6.
  if (!(len > 1e-6f * longest * longest) || !(len > 1e-20f) || !std::isfinite(len)) return;
  const Vec3 normal = n / len;
  _vertices.push_back({a, normal, colour});
  _vertices.push_back({b, normal, colour});
  _vertices.push_back({c, normal, colour});
}

void Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color colour, Vec3 facing) {
  // Swapping two corners reverses the normal, so the triangle looks towards facing.
  if (glm::dot(glm::cross(b - a, c - a), facing) < 0.0f) std::swap(b, c);
  AddTriangle(a, b, c, colour);
}

void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour) {
  // Split along the a-c diagonal, so the corners must be given in order around the edge.
  AddTriangle(a, b, c, colour);
  AddTriangle(a, c, d, colour);
}

void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour, Vec3 facing) {
  AddTriangle(a, b, c, colour, facing);
  AddTriangle(a, c, d, colour, facing);
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
  // The inverse transpose keeps normals perpendicular when the axes are scaled unevenly.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform flips the winding; keep normals from the transformed faces.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  _vertices.reserve(_vertices.size() + other._vertices.size());
  for (std::size_t i = 0; i + 2 < other._vertices.size(); i += 3) {
    Vertex v[3];
    for (int k = 0; k < 3; ++k) {
      const Vertex& src = other._vertices[i + k];
      v[k] = src;
      v[k].position = Vec3(transform * Vec4(src.position, 1.0f));
    }
    Vec3 n = normalMatrix * other._vertices[i].normal;
    const float len = glm::length(n);
    // A transform that flattens space has no usable inverse, and its triangles are dropped here.
    if (!(len > 1e-12f) || !std::isfinite(len)) continue;
    n /= len;
    // Puts the winding back in agreement with the normal.
    if (mirrored) std::swap(v[1], v[2]);
    for (Vertex& vert : v) {
      vert.normal = n;
      _vertices.push_back(vert);
    }
  }
}

void Mesh::Tint(Color tint) {
  for (Vertex& v : _vertices) {
    v.colour = {v.colour.r * tint.r, v.colour.g * tint.g, v.colour.b * tint.b, v.colour.a * tint.a};
  }
}

Vec3 Mesh::BoundsMin() const {
  // An empty mesh reports a zero-size box at the origin.
  if (_vertices.empty()) return Vec3(0.0f);
  Vec3 m = _vertices.front().position;
  for (const Vertex& v : _vertices) m = glm::min(m, v.position);
  return m;
}

Vec3 Mesh::BoundsMax() const {
  if (_vertices.empty()) return Vec3(0.0f);
  Vec3 m = _vertices.front().position;
  for (const Vertex& v : _vertices) m = glm::max(m, v.position);
  return m;
}
