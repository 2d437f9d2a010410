#pragma once
// CPU-side triangle list for flat-shaded meshes: every triangle owns its three
// vertices, so each face carries its own normal. Built and tested without GL.
#include "platform/math/Math.h"

#include <cstddef>
#include <vector>

/// One corner of a triangle: position, face normal and vertex colour.
struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Color colour;
};

/// Triangles (three vertices each) with per-face normals.
class Mesh {
 public:
  /// Adds triangle a, b, c with normal normalize(cross(b - a, c - a)); degenerate or
  /// non-finite triangles are dropped, so every stored normal has unit length.
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color colour);
  /// As above, but wound so that the normal points to the side of `facing`.
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color colour, Vec3 facing);
  /// Quad a, b, c, d (in order around its edge) as triangles (a, b, c) and (a, c, d).
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour);
  /// As above, each triangle wound so that its normal points to the side of `facing`.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour, Vec3 facing);
  /// Appends another mesh transformed by `transform` (normals follow correctly).
  void Append(const Mesh& other, const Mat4& transform);
  /// Multiplies every vertex colour by `tint`.
  void Tint(Color tint);

  const std::vector<Vertex>& Vertices() const { return _vertices; }
  std::size_t TriangleCount() const { return _vertices.size() / 3; }
  bool Empty() const { return _vertices.empty(); }
  /// Smallest and largest corner of the axis-aligned box around all vertices (0 when empty).
  Vec3 BoundsMin() const;
  Vec3 BoundsMax() const;

 private:
  std::vector<Vertex> _vertices;
};
