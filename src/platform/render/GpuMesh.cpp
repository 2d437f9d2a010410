/*
 * Keeps one mesh on the GPU as a vertex array and a buffer of packed vertices. The constructor
 * records the attribute layout once, then calls Upload, which converts the CPU vertices, refills
 * the buffer and takes the count that Draw uses. The object owns both GL names: moving hands them
 * over and leaves zeros behind, so each is deleted once.
 */
#include "platform/render/GpuMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>
#include "platform/host/Gl.h"

namespace {
// A vertex as the GPU keeps it, half the size of the mesh's own (a software GL holds
// every buffer in the process's memory): the normal in 10 bits a component, the colour
// in 8, as the frame shows it.
struct PackedVertex {
  Vec3 position;
  std::uint32_t normal;  // signed 10:10:10 x, y, z, low bits first
  std::uint8_t colour[4];
};
// The stride and attribute offsets rely on 12 bytes of position, 4 of normal and 4 of colour with
// no padding.
static_assert(sizeof(PackedVertex) == 20);

// -1 scales to -511, whose low ten bits are 0x201; without the mask its sign bits would spill into
// the neighbouring components.
std::uint32_t SignedTen(float v) {
  const auto q = static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
  return static_cast<std::uint32_t>(q) & 0x3FFu;
}
std::uint8_t Unsigned8(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh) {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  // The packed type has to be read as four components; the fourth is the top two bits, which
  // Upload leaves 0.
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, colour)));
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
  // Without this check, self-assignment would delete the very buffers it is about to keep.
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
  std::vector<PackedVertex> packed(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vertex& from = v[i];
    PackedVertex& to = packed[i];
    to.position = from.position;
    // The normal (0, 1, 0) becomes 511 << 10, or 0x7FC00.
    to.normal =
        SignedTen(from.normal.x) | SignedTen(from.normal.y) << 10 | SignedTen(from.normal.z) << 20;
    to.colour[0] = Unsigned8(from.colour.r);
    to.colour[1] = Unsigned8(from.colour.g);
    to.colour[2] = Unsigned8(from.colour.b);
    to.colour[3] = Unsigned8(from.colour.a);
  }
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // Allocates new storage under the same buffer name, so the mesh may change size while the layout
  // held by the vertex array stays valid.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
               packed.data(), GL_STATIC_DRAW);
  _count = v.size();
  _boundsMin = mesh.BoundsMin();
  _boundsMax = mesh.BoundsMax();
}

void GpuMesh::Draw() const {
  if (_count == 0) return;
  glBindVertexArray(_vao);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_count));
}
