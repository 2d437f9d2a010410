// World poses through the hierarchy: a transform keeps its world pose between reads, so
// every change above it (moving, turning or scaling a parent, re-parenting) must show at
// once in everything below.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/GameObject.h"
#include "support/SceneTestContext.h"

namespace {

// Nothing is turned or scaled at first, so Leaf's world position is the plain sum of the offsets:
// (10 + 0 + 1, 0, 0 + 5 + 0) = (11, 0, 5).
const char* kChain = R"({"objects": [
  {"name": "Root", "position": [10, 0, 0], "children": [
    {"name": "Mid", "position": [0, 0, 5], "children": [
      {"name": "Leaf", "position": [1, 0, 0]}]}]},
  {"name": "Other", "position": [0, 3, 0]}
]})";

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

struct ChangeCase {
  const char* name;
  std::function<void(SceneTestContext&)> change;
  Vec3 leafPosition;  // world, after the change
  Vec3 leafForward;
};

TEST(TransformTest, ChangesAboveShowBelowAtOnce) {
  const ChangeCase cases[] = {
      {"nothing", [](SceneTestContext&) {}, {11, 0, 5}, {0, 0, 1}},
      {"root moved",
       [](SceneTestContext& c) {
         c.Find("Root")->transform()->SetPosition({0, 0, 0});
       },
       {1, 0, 5},
       {0, 0, 1}},
      {"root turned",
       [](SceneTestContext& c) {
         // A yaw of 90 takes (x, z) to (z, -x). Leaf's offset from Root, (1, 0, 5), becomes (5, 0,
         // -1), and adding Root's x of 10 gives (15, 0, -1).
         c.Find("Root")->transform()->SetEulerAngles({0, 90, 0});
       },
       {15, 0, -1},
       {1, 0, 0}},
      {"mid moved locally",
       [](SceneTestContext& c) {
         c.Find("Root/Mid")->transform()->SetLocalPosition({0, 2, 0});
       },
       {11, 2, 0},
       {0, 0, 1}},
      {"mid scaled",
       [](SceneTestContext& c) {
         // Scales what lies below Mid but not Mid's own offset: Leaf's x of 1 becomes 3, so 10 + 3
         // = 13.
         c.Find("Root/Mid")->transform()->SetLocalScale({3, 3, 3});
       },
       {13, 0, 5},
       {0, 0, 1}},
      {"mid re-parented, keeping its world pose",
       [](SceneTestContext& c) {
         // Mid stays at world (10, 0, 5), which is (10, -3, 5) under Other. Raising Other from 3
         // to 4 then lifts Leaf to y = 1.
         c.Find("Root/Mid")->transform()->SetParent(c.Find("Other")->transform(), true);
         c.Find("Other")->transform()->SetPosition({0, 4, 0});
       },
       {11, 1, 5},
       {0, 0, 1}},
      {"mid re-parented, keeping its local pose",
       [](SceneTestContext& c) {
         // Mid keeps its offset (0, 0, 5), now counted from Other at (0, 3, 0), so Leaf jumps to
         // (1, 3, 5).
         c.Find("Root/Mid")->transform()->SetParent(c.Find("Other")->transform(), false);
       },
       {1, 3, 5},
       {0, 0, 1}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh context for each case, so no change carries over into the next.
    SceneTestContext ctx;
    ctx.Load(kChain);
    GameObject* leaf = ctx.Find("Root/Mid/Leaf");
    // Read first, so a stale pose would be there to return.
    ExpectNear(leaf->transform()->Position(), {11, 0, 5});
    ExpectNear(leaf->transform()->Forward(), {0, 0, 1});
    c.change(ctx);
    ExpectNear(leaf->transform()->Position(), c.leafPosition);
    ExpectNear(leaf->transform()->Forward(), c.leafForward);
    // Column 3 of a glm matrix holds the translation, so the matrix must agree with Position().
    ExpectNear(Vec3(leaf->transform()->LocalToWorld()[3]), c.leafPosition);
  }
}

}  // namespace
