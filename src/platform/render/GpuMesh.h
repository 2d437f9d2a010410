#pragma once
// A mesh uploaded to the GPU, ready for Renderer::Draw. Needs a current GL context.
#include "platform/render/Mesh.h"

#include <cstddef>

/// Vertex array and buffer holding one Mesh's triangles.
class GpuMesh {
 public:
  explicit GpuMesh(const Mesh& mesh);
  ~GpuMesh();
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// Replaces the contents with another mesh (for meshes rebuilt at run time).
  void Upload(const Mesh& mesh);
  /// Issues the draw call; the caller has bound the shader.
  void Draw() const;
  std::size_t VertexCount() const { return _count; }
  /// Corners of the box around the vertices, in the mesh's own space (for culling).
  Vec3 BoundsMin() const { return _boundsMin; }
  Vec3 BoundsMax() const { return _boundsMax; }

 private:
  void Release();
  unsigned _vao = 0;
  unsigned _vbo = 0;
  std::size_t _count = 0;
  Vec3 _boundsMin{0.0f};
  Vec3 _boundsMax{0.0f};
};
