#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr float kPi = 3.14159265358979f;

// A point of a lathe profile: distance from the Y axis and height.
struct ProfilePoint {
  float radius;
  float y;
};

// Revolves a profile (listed from top to bottom) around Y. Each band between two
// profile points becomes one flat quad per segment, facing away from the solid.
Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments, Color colour) {
  Mesh mesh;
  segments = std::max(segments, 3);
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint p0 = profile[i];
    const ProfilePoint p1 = profile[i + 1];
    // Outward normal of the profile edge in (radial, y): the edge runs top to bottom
    // with the solid on the axis side.
    const float outRadial = p0.y - p1.y;
    const float outY = p1.radius - p0.radius;
    for (int s = 0; s < segments; ++s) {
      const float a0 = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
      const float am = 0.5f * (a0 + a1);
      const Vec3 d0(std::cos(a0), 0.0f, std::sin(a0));
      const Vec3 d1(std::cos(a1), 0.0f, std::sin(a1));
      const Vec3 dm(std::cos(am), 0.0f, std::sin(am));
      const Vec3 facing = dm * outRadial + Vec3(0.0f, outY, 0.0f);
      const Vec3 a = d0 * p0.radius + Vec3(0.0f, p0.y, 0.0f);
      const Vec3 b = d1 * p0.radius + Vec3(0.0f, p0.y, 0.0f);
      const Vec3 c = d1 * p1.radius + Vec3(0.0f, p1.y, 0.0f);
      const Vec3 d = d0 * p1.radius + Vec3(0.0f, p1.y, 0.0f);
      // At a pole two corners coincide; the degenerate half is dropped by the mesh.
      mesh.AddQuad(a, b, c, d, colour, facing);
    }
  }
  return mesh;
}

// Quarter-circle rows from the pole (latitude 0) to the equator (latitude pi/2), or on.
void AddArc(std::vector<ProfilePoint>& out, float radius, float yOffset, float from, float to,
            int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({radius * std::sin(t), yOffset + radius * std::cos(t)});
  }
}

float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }
}  // namespace

Mesh Primitives::Box(Vec3 size, Color colour) {
  const Vec3 h(NonNegative(size.x) * 0.5f, NonNegative(size.y) * 0.5f, NonNegative(size.z) * 0.5f);
  Mesh mesh;
  const auto corner = [&](float sx, float sy, float sz) {
    return Vec3(sx * h.x, sy * h.y, sz * h.z);
  };
  mesh.AddQuad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), colour,
               Vec3(1, 0, 0));
  mesh.AddQuad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), colour,
               Vec3(-1, 0, 0));
  mesh.AddQuad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), colour,
               Vec3(0, 1, 0));
  mesh.AddQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), colour,
               Vec3(0, -1, 0));
  mesh.AddQuad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), colour,
               Vec3(0, 0, 1));
  mesh.AddQuad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), colour,
               Vec3(0, 0, -1));
  return mesh;
}

Mesh Primitives::Cylinder(float radius, float height, int segments, Color colour) {
  const float r = NonNegative(radius);
  const float h = NonNegative(height) * 0.5f;
  return Lathe({{0.0f, h}, {r, h}, {r, -h}, {0.0f, -h}}, segments, colour);
}

Mesh Primitives::Sphere(float radius, int segments, int rings, Color colour) {
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  AddArc(profile, NonNegative(radius), 0.0f, 0.0f, kPi, rings);
  return Lathe(profile, segments, colour);
}

Mesh Primitives::Capsule(float radius, float height, int segments, int rings, Color colour) {
  const float r = NonNegative(radius);
  const float straight = std::max(NonNegative(height) - 2.0f * r, 0.0f) * 0.5f;
  const int capRings = std::max(rings / 2, 1);
  std::vector<ProfilePoint> profile;
  AddArc(profile, r, straight, 0.0f, 0.5f * kPi, capRings);
  AddArc(profile, r, -straight, 0.5f * kPi, kPi, capRings);
  return Lathe(profile, segments, colour);
}

Mesh Primitives::Plane(float width, float depth, Color colour) {
  const float hx = NonNegative(width) * 0.5f;
  const float hz = NonNegative(depth) * 0.5f;
  Mesh mesh;
  mesh.AddQuad(Vec3(-hx, 0, -hz), Vec3(-hx, 0, hz), Vec3(hx, 0, hz), Vec3(hx, 0, -hz), colour,
               Vec3(0, 1, 0));
  return mesh;
}
