/*
 * Measures generated boxes, spheres, cylinders, capsules and planes from their triangles instead
 * of comparing them with stored vertices. A closed shape is described by a ShapeCase and goes
 * through three parameterised tests: normals and winding, shared edges, then bounds and volume.
 * These tests need the shape centred on the origin, since that is the point they measure from.
 * Vertices are read as a plain triangle list, three in a row per face. The remaining tests cover
 * the plane, unusable sizes and appending a mesh through a transform.
 */
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace {

struct ShapeCase {
  std::string name;
  std::function<Mesh()> build;
  Vec3 halfExtent;        // of the bounding box
  float expectedVolume;   // exact for flat-faced shapes, an upper bound for round ones
  float volumeTolerance;  // fraction of expectedVolume
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

constexpr float kPi = 3.14159265358979f;

// Signed volume by the divergence theorem: positive only when the faces point outward.
float SignedVolume(const Mesh& mesh) {
  float v = 0.0f;
  const auto& vs = mesh.Vertices();
  for (std::size_t i = 0; i + 2 < vs.size(); i += 3) {
    // Each face forms a tetrahedron with the origin, and the signed parts outside the solid
    // cancel. A closed 2 x 4 x 6 box therefore sums to 48, and to -48 if all its faces were wound
    // the other way.
    v += glm::dot(vs[i].position, glm::cross(vs[i + 1].position, vs[i + 2].position)) / 6.0f;
  }
  return v;
}

using EdgeKey = std::tuple<long, long, long, long, long, long>;
// Identifies an undirected edge by its end positions, since the triangles share no vertex indices.
// Coordinates are rounded to steps of 1e-4 (0.5 becomes 5000), so corners that differ only by
// float noise normally get the same key.
EdgeKey Key(Vec3 a, Vec3 b) {
  const auto q = [](float f) { return std::lround(f * 1e4f); };
  auto ka = std::make_tuple(q(a.x), q(a.y), q(a.z));
  auto kb = std::make_tuple(q(b.x), q(b.y), q(b.z));
  // Neighbouring faces walk their common edge in opposite directions; putting the smaller end
  // first makes both give one key.
  if (kb < ka) std::swap(ka, kb);
  return std::tuple_cat(ka, kb);
}

class ClosedShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedShapeTest, NormalsAreUnitAndFaceAwayFromTheCentre) {
  const Mesh mesh = GetParam().build();
  ASSERT_FALSE(mesh.Empty());
  const auto& vs = mesh.Vertices();
  for (std::size_t i = 0; i + 2 < vs.size(); i += 3) {
    const Vec3 centroid = (vs[i].position + vs[i + 1].position + vs[i + 2].position) / 3.0f;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(glm::length(vs[i + k].normal), 1.0f, 1e-5f) << "triangle " << i / 3;
      EXPECT_EQ(vs[i + k].normal, vs[i].normal) << "flat shading: one normal per face";
    }
    // The centroid serves as the outward direction only because these shapes are convex and
    // surround the origin.
    EXPECT_GT(glm::dot(vs[i].normal, centroid), 0.0f) << "triangle " << i / 3 << " faces inward";
    // The normal must agree with the winding, which is what GL sees.
    const Vec3 wound =
        glm::cross(vs[i + 1].position - vs[i].position, vs[i + 2].position - vs[i].position);
    EXPECT_GT(glm::dot(wound, vs[i].normal), 0.0f);
  }
}

TEST_P(ClosedShapeTest, IsWatertight) {
  const Mesh mesh = GetParam().build();
  std::map<EdgeKey, int> uses;
  const auto& vs = mesh.Vertices();
  for (std::size_t i = 0; i + 2 < vs.size(); i += 3) {
    // The modulo closes the triangle: k = 2 pairs the last corner with the first.
    for (int k = 0; k < 3; ++k) ++uses[Key(vs[i + k].position, vs[i + (k + 1) % 3].position)];
  }
  // A count of 1 marks an open border, and more than 2 means extra faces meet at the edge.
  for (const auto& [edge, count] : uses) EXPECT_EQ(count, 2);
}

TEST_P(ClosedShapeTest, FillsItsBoundsWithTheExpectedVolume) {
  const ShapeCase& c = GetParam();
  const Mesh mesh = c.build();
  const Vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(lo[axis], -c.halfExtent[axis], 1e-4f) << "axis " << axis;
  }
  const float volume = SignedVolume(mesh);
  // The factor leaves room for float error only. With a tolerance of 0 the volume must be within
  // 0.01% of the expected one; for the sphere, 33.51 with tolerance 0.15 accepts about 28.48 and
  // up, as flat facets cut inside the round surface.
  EXPECT_LE(volume, c.expectedVolume * 1.0001f);
  EXPECT_GE(volume, c.expectedVolume * (1.0f - c.volumeTolerance - 1e-4f));
}

const float kSphereVolume = 4.0f / 3.0f * kPi * 8.0f;                          // radius 2
// Twelve segments give a base area of 12 * 0.5 * sin(30 deg) = 3 instead of pi, so the volume is 9
// against 9.42. That 4.5% loss fits the case's tolerance of 0.06.
const float kCylinderVolume = kPi * 1.0f * 3.0f;                               // radius 1, height 3
// The straight part is 3 - 2 * 0.5 = 2 long, and the two caps add up to one sphere.
const float kCapsuleVolume = kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f;  // r 0.5, h 3

// Round shapes: with 12 segments the bounding box is exact on x; on z the polygon's
// corners land at sin(k * 30 deg), which reaches 1 at k = 3.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedShapeTest,
    ::testing::Values(
        ShapeCase{"Box", [] { return Primitives::Box(Vec3(2, 4, 6)); }, Vec3(1, 2, 3), 48.0f, 0},
        ShapeCase{"FlatBox", [] { return Primitives::Box(Vec3(10, 0.2f, 1)); }, Vec3(5, 0.1f, 0.5f),
                  2.0f, 0},
        ShapeCase{"Sphere", [] { return Primitives::Sphere(2.0f, 12, 8); }, Vec3(2, 2, 2),
                  kSphereVolume, 0.15f},
        ShapeCase{"Octahedron", [] { return Primitives::Sphere(2.0f, 4, 2); }, Vec3(2, 2, 2),
                  4.0f / 3.0f * 8.0f, 0},
        ShapeCase{"Cylinder", [] { return Primitives::Cylinder(1.0f, 3.0f, 12); }, Vec3(1, 1.5f, 1),
                  kCylinderVolume, 0.06f},
        ShapeCase{"Capsule", [] { return Primitives::Capsule(0.5f, 3.0f, 12, 8); },
                  Vec3(0.5f, 1.5f, 0.5f), kCapsuleVolume, 0.08f},
        ShapeCase{"CapsuleThatIsASphere", [] { return Primitives::Capsule(1.0f, 2.0f, 12, 8); },
                  Vec3(1, 1, 1), 4.0f / 3.0f * kPi, 0.15f},
        ShapeCase{"CapsuleShorterThanItsWidth", [] { return Primitives::Capsule(1.0f, 0.5f); },
                  Vec3(1, 1, 1), 4.0f / 3.0f * kPi, 0.15f}),
    [](const auto& info) { return info.param.name; });

TEST(PrimitivesTest, PlaneFacesUpAndSpansItsSize) {
  const Mesh plane = Primitives::Plane(10.0f, 4.0f, Color{0, 1, 0, 1});
  ASSERT_EQ(plane.TriangleCount(), 2u);
  for (const Vertex& v : plane.Vertices()) {
    EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    EXPECT_EQ(v.colour, (Color{0, 1, 0, 1}));
  }
  EXPECT_EQ(plane.BoundsMin(), Vec3(-5, 0, -2));
  EXPECT_EQ(plane.BoundsMax(), Vec3(5, 0, 2));
}

TEST(PrimitivesTest, DegenerateSizesGiveNoBrokenTriangles) {
  const float nan = std::nanf("");
  for (const Mesh& m : {Primitives::Box(Vec3(0)), Primitives::Box(Vec3(nan, 1, 1)),
                        Primitives::Sphere(-1.0f), Primitives::Cylinder(1.0f, 0.0f, -5),
                        Primitives::Capsule(nan, nan), Primitives::Plane(0, 3)}) {
    for (const Vertex& v : m.Vertices()) {
      // One sum covers all three coordinates: a NaN or an infinity in any of them leaves it
      // non-finite. An empty mesh also passes this loop.
      EXPECT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z));
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    }
  }
  // A flat cylinder still has both caps; too few segments are raised to a triangle.
  EXPECT_EQ(Primitives::Cylinder(1.0f, 0.0f, -5).TriangleCount(), 6u);
}

TEST(MeshTest, AppendMovesPositionsAndKeepsNormalsOutwardUnderMirroring) {
  const Mesh box = Primitives::Box(Vec3(1));
  for (const Mat4& transform :
       {glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)),
        glm::scale(glm::translate(Mat4(1.0f), Vec3(5, 0, 0)), Vec3(3, 1, 1))}) {
    Mesh out;
    out.Append(box, transform);
    ASSERT_EQ(out.TriangleCount(), box.TriangleCount());
    // The box is centred on the origin, so its new centre is wherever the origin lands, (5, 0, 0)
    // for the second transform. Outward has to be judged from there.
    const Vec3 centre = Vec3(transform * Vec4(0, 0, 0, 1));
    const auto& vs = out.Vertices();
    for (std::size_t i = 0; i + 2 < vs.size(); i += 3) {
      const Vec3 centroid = (vs[i].position + vs[i + 1].position + vs[i + 2].position) / 3.0f;
      EXPECT_GT(glm::dot(vs[i].normal, centroid - centre), 0.0f);
      EXPECT_NEAR(glm::length(vs[i].normal), 1.0f, 1e-5f);
      const Vec3 wound =
          glm::cross(vs[i + 1].position - vs[i].position, vs[i + 2].position - vs[i].position);
      // Mirroring on x alone reverses the winding, so this holds only if Append also swaps the
      // corner order.
      EXPECT_GT(glm::dot(wound, vs[i].normal), 0.0f);
    }
  }
}

}  // namespace
