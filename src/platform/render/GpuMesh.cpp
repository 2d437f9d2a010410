#include "platform/render/GpuMesh.h"

#include <cstdint>
#include <utility>
#include "platform/host/Gl.h"

GpuMesh::GpuMesh(const Mesh& mesh) {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glBindVertexArray(0);
  Upload(mesh);
}

GpuMesh::~GpuMesh() { Release(); }

void GpuMesh::Release() {
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
  _vbo = _vao = 0;
  _count = 0;
}

GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : _vao(std::exchange(other._vao, 0)),
      _vbo(std::exchange(other._vbo, 0)),
      _count(std::exchange(other._count, 0)),
      _boundsMin(other._boundsMin),
      _boundsMax(other._boundsMax) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  if (this != &other) {
    Release();
    _vao = std::exchange(other._vao, 0);
    _vbo = std::exchange(other._vbo, 0);
    _count = std::exchange(other._count, 0);
    _boundsMin = other._boundsMin;
    _boundsMax = other._boundsMax;
  }
  return *this;
}

void GpuMesh::Upload(const Mesh& mesh) {
  const std::vector<Vertex>& v = mesh.Vertices();
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
               GL_STATIC_DRAW);
  _count = v.size();
  _boundsMin = mesh.BoundsMin();
  _boundsMax = mesh.BoundsMax();
}

void GpuMesh::Draw() const {
  if (_count == 0) return;
  glBindVertexArray(_vao);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_count));
}
