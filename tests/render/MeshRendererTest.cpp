/*
 * Loads tiny scenes holding MeshRenderer components and checks what the authored fields turn into:
 * mesh bounds, limited values, a key for sharing geometry, and membership in the list of
 * renderers. Each test makes its own SceneTestContext and looks its objects up by name, so scenes
 * do not mix.
 */
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/SceneTestContext.h"

namespace {

struct ShapeCase {
  const char* name;
  // JSON members pasted in after the type and a comma, so the text must not be empty or end in a
  // comma of its own.
  std::string fields;
  Vec3 min, max;  // the mesh's bounds in the object's space
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class MeshRendererShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshRendererShape, SizeAndCentreGiveTheBounds) {
  const ShapeCase& c = GetParam();
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "Prop", "components": [{"type": "MeshRenderer", )" + c.fields +
           "}]}]}");
  const Mesh mesh = ctx.Get<MeshRenderer>("Prop")->BuildMesh();
  ASSERT_FALSE(mesh.Empty());
  // Round shapes are polygons: their flat sides may lie a little inside the radius.
  for (int i = 0; i < 3; ++i) {
    // With 32 segments a flat side lies at cos(pi / 32), about 0.995 of the radius, so a radius of
    // 1 loses some 0.005, well within the tolerance.
    EXPECT_NEAR(mesh.BoundsMin()[i], c.min[i], 0.06f) << "axis " << i;
    EXPECT_NEAR(mesh.BoundsMax()[i], c.max[i], 0.06f) << "axis " << i;
  }
}

// Shapes read the size differently. The cylinder takes its diameter from x and ignores the 9 in z,
// the plane ignores y, and a capsule of height 1 and diameter 2 grows to height 2. The moved box
// names no shape and relies on Box being the default; its z range is 5 - 1 to 5 + 1.
INSTANTIATE_TEST_SUITE_P(
    MeshRenderer, MeshRendererShape,
    ::testing::Values(
        ShapeCase{"Box", R"("_shape": "Box", "_size": [2, 3, 4])", {-1, -1.5f, -2}, {1, 1.5f, 2}},
        ShapeCase{"BoxMovedByItsCentre",
                  R"("_size": [2, 2, 2], "_center": [0, 1, 5])",
                  {-1, 0, 4},
                  {1, 2, 6}},
        ShapeCase{"CylinderDiameterAndHeight",
                  R"("_shape": "Cylinder", "_size": [2, 4, 9], "_segments": 32)",
                  {-1, -2, -1},
                  {1, 2, 1}},
        ShapeCase{"SphereDiameter",
                  R"("_shape": "Sphere", "_size": [3, 0, 0], "_segments": 32,
                  "_rings": 16)",
                  {-1.5f, -1.5f, -1.5f},
                  {1.5f, 1.5f, 1.5f}},
        ShapeCase{"CapsuleTotalHeight",
                  R"("_shape": "Capsule", "_size": [2, 5, 0], "_segments": 32, "_rings": 16)",
                  {-1, -2.5f, -1},
                  {1, 2.5f, 1}},
        ShapeCase{"CapsuleNeverShorterThanWide",
                  R"("_shape": "Capsule", "_size": [2, 1, 0],
                  "_segments": 32, "_rings": 16)",
                  {-1, -1, -1},
                  {1, 1, 1}},
        ShapeCase{"PlaneWidthAndDepth",
                  R"("_shape": "Plane", "_size": [4, 7, 6])",
                  {-2, 0, -3},
                  {2, 0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshRenderer, AuthoredValuesPassTheSettersLimits) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "Prop", "components": [{"type": "MeshRenderer",
      "_size": [-2, 1, 1], "_segments": 1, "_rings": 99, "_color": [2, -1, 0.5, 1]}]}]})");
  const auto* r = ctx.Get<MeshRenderer>("Prop");
  // Loading applies limits instead of rejecting the scene: a negative size becomes 0, one segment
  // becomes 3, 99 rings become 32, and colour channels are held between 0 and 1.
  EXPECT_EQ(r->Size(), Vec3(0, 1, 1));
  EXPECT_EQ(r->Segments(), 3);
  EXPECT_EQ(r->Rings(), 32);
  EXPECT_EQ(r->GetColor(), (Color{1, 0, 0.5f, 1}));
}

TEST(MeshRenderer, GeometryKeyChangesWithTheShapeButNotTheColour) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer"}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "_color": [1, 0, 0, 1]}]}]})");
  auto* a = ctx.Get<MeshRenderer>("A");
  auto* b = ctx.Get<MeshRenderer>("B");
  EXPECT_EQ(a->GeometryKey(), b->GeometryKey()) << "same shape, one shared mesh";
  b->SetSize(Vec3(1, 2, 1));
  EXPECT_NE(a->GeometryKey(), b->GeometryKey());
  // The size goes back to one unit per axis first, so that the next difference in keys comes from
  // the shape.
  b->SetSize(Vec3(1));
  b->SetShape(PrimitiveShape::Sphere);
  EXPECT_NE(a->GeometryKey(), b->GeometryKey());
}

TEST(MeshRenderer, OnlyEnabledRenderersOfActiveObjectsAreListed) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer"}]},
      {"name": "Off", "active": false, "components": [{"type": "MeshRenderer"}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "enabled": false}]}]})");
  auto* a = ctx.Get<MeshRenderer>("A");
  EXPECT_EQ(MeshRenderer::All(), std::vector<MeshRenderer*>{a});
  a->SetEnabled(false);
  EXPECT_TRUE(MeshRenderer::All().empty());
  // A and B are both disabled by now, so the single entry must be the renderer of "Off":
  // activating its object is enough to list it, without loading the scene again.
  ctx.Find("Off")->SetActive(true);
  EXPECT_EQ(MeshRenderer::All().size(), 1u);
}

}  // namespace
