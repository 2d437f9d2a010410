#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics/PhysicsTestTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Three boxes ahead of the origin along +z, on layers 8, 9 and 10, at z = 5, 10 and 15;
// a trigger on layer 8 at z = 3; and a body whose two children sit on layers 11 and 12.
const char* kRange = R"({"objects": [
  {"name": "Near", "layer": 8, "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]},
  {"name": "Mid", "layer": 9, "position": [0, 0, 10], "components": [{"type": "BoxCollider"}]},
  {"name": "Far", "layer": 10, "position": [0, 0, 15], "components": [{"type": "BoxCollider"}]},
  {"name": "Gate", "layer": 8, "position": [0, 0, 3], "components": [
    {"type": "BoxCollider", "_isTrigger": true}]},
  {"name": "Car", "position": [20, 0, 0], "components": [{"type": "Rigidbody", "_isKinematic": true}],
   "children": [
    {"name": "Front", "layer": 11, "position": [0, 0, 2], "components": [{"type": "BoxCollider"}]},
    {"name": "Back", "layer": 12, "position": [0, 0, -2], "components": [{"type": "BoxCollider"}]}]}
]})";

// ORs one mask per layer number, so {9, 10} accepts either layer; an empty list gives 0.
uint32_t Layers(std::initializer_list<int> layers) {
  uint32_t m = 0;
  for (int l : layers) m |= LayerMask::Layer(l).value;
  return m;
}

class RaycastTest : public ::testing::Test {
 protected:
  // The scene uses no test components, so nothing is registered before the load.
  void SetUp() override {
    ctx.Load(kRange);
    ctx.Step(1);
  }
  SceneTestContext ctx;
};
}  // namespace

TEST_F(RaycastTest, SeesOnlyMaskedLayersAndStopsAtTheNearest) {
  struct Case {
    // The direction need not have unit length; one case passes {0, 0, 2} and still expects 4.5.
    Vec3 origin, dir;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* hit;  // nullptr: no hit
    // Measured to the near face: a box centred at z = 5 with half size 0.5 is met at 4.5. Front
    // stands at z = 2, so a ray from z = 10 meets it at 2.5, after 7.5.
    float distance;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, "Gate", 2.5f},
      {{0, 0, 0}, {0, 0, 1}, Physics::kAllLayers, QueryTriggerInteraction::Ignore, "Near", 4.5f},
      {{0, 0, 0}, {0, 0, 1}, Layers({9, 10}), QueryTriggerInteraction::UseGlobal, "Mid", 9.5f},
      {{0, 0, 0}, {0, 0, 1}, Layers({10}), QueryTriggerInteraction::Collide, "Far", 14.5f},
      {{0, 0, 0}, {0, 0, 1}, Layers({0, 11}), QueryTriggerInteraction::Collide, nullptr, 0},
      {{0, 0, 0}, {0, 0, 2}, Layers({8}), QueryTriggerInteraction::Ignore, "Near", 4.5f},
      {{0, 0, 20},
       {0, 0, -1},
       Physics::kAllLayers,
       QueryTriggerInteraction::UseGlobal,
       "Far",
       4.5f},
      // Children of one body are told apart by their own layers.
      {{20, 0, 10}, {0, 0, -1}, Layers({11, 12}), QueryTriggerInteraction::Collide, "Front", 7.5f},
      {{20, 0, 10}, {0, 0, -1}, Layers({12}), QueryTriggerInteraction::Collide, "Back", 11.5f},
      {{20, 0, -10}, {0, 0, 1}, Layers({11}), QueryTriggerInteraction::Collide, "Front", 11.5f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = Physics::Raycast(c.origin, c.dir, 100.0f, c.mask, hit, c.triggers);
    const std::string label =
        std::string(c.hit ? c.hit : "none") + " mask " + std::to_string(c.mask);
    // A mismatch ends the test here, because the lines below read hit.collider, which is
    // meaningful just for a hit.
    ASSERT_EQ(got, c.hit != nullptr) << label;
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->Name(), c.hit) << label;
    EXPECT_NEAR(hit.distance, c.distance, 0.02f) << label;
    // The rays meet the faces head-on, so the normal points straight back along the ray.
    EXPECT_NEAR(Dot(hit.normal, glm::normalize(c.dir)), -1.0f, 1e-3f) << label;
    // Normalizing matters for the {0, 0, 2} case: 4.5 along the unit direction is z = 4.5, but
    // along the raw one it would be 9.
    EXPECT_NEAR(Distance(hit.point, c.origin + glm::normalize(c.dir) * hit.distance), 0, 1e-3f);
  }
}

TEST_F(RaycastTest, ReachIsTheMaximumDistance) {
  RaycastHit hit;
  // Near's front face is at z = 4.5, so 4.4 falls just short and 4.6 just reaches it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, Layers({8}), hit,
                                QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f, Layers({8}), hit,
                               QueryTriggerInteraction::Ignore));
  // A zero direction and a negative length must both report no hit, even with every layer
  // accepted.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f, Physics::kAllLayers, hit));
}

TEST_F(RaycastTest, AllHitsComeNearestFirst) {
  // No trigger mode is passed, and Gate in the result shows that the default includes triggers.
  const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->gameObject()->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Gate", "Near", "Mid", "Far"}));
}

TEST_F(RaycastTest, MovedBodiesAreSeenAfterTheNextStep) {
  ctx.Find("Car")->transform()->SetPosition({0, 0, 30});
  RaycastHit hit;
  // The car's children move with it: Front now stands at z = 32 with its face at 32.5, 7.5 from
  // the ray's start at 40.
  ctx.Step(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 40}, {0, 0, -1}, 100.0f, Layers({11, 12}), hit));
  EXPECT_EQ(hit.collider->gameObject()->Name(), "Front");
  // The collider belongs to the child, while the body reported is the parent's.
  EXPECT_EQ(hit.rigidbody(), ctx.Get<Rigidbody>("Car"));
  EXPECT_NEAR(hit.distance, 7.5f, 0.02f);
}

// The world copies a collider's pose only when its transform moved: moved itself, through
// a parent (whose child it had copied before), twice between two steps, or its centre
// changed; a kinematic body moved through its parent likewise.
TEST(MovedColliderTest, CollidersAreWhereTheirTransformsSayAfterTheNextStep) {
  struct Case {
    const char* name;
    void (*move)(SceneTestContext&);
    const char* hit;
    float distance;
  } cases[] = {
      {"still", [](SceneTestContext&) {}, "Post", 9.5f},
      {"itself",
       [](SceneTestContext& c) {
         c.Find("Rig/Post")->transform()->SetLocalPosition({0, 0, 5});
       },
       "Post", 14.5f},
      {"its parent",
       [](SceneTestContext& c) {
         c.Find("Rig")->transform()->SetPosition({0, 0, 20});
       },
       "Post", 19.5f},
      {"its parent twice",
       [](SceneTestContext& c) {
         c.Find("Rig")->transform()->SetPosition({0, 0, 20});
         c.Find("Rig")->transform()->SetPosition({0, 0, 30});
       },
       "Cart", 24.5f},
      {"its centre",
       [](SceneTestContext& c) {
         c.Get<BoxCollider>("Rig/Post")->SetCenter({0, 0, -5});
       },
       "Post", 4.5f},
      {"a body's parent",
       [](SceneTestContext& c) {
         c.Find("Track")->transform()->SetPosition({0, 0, -20});
       },
       "Cart", 4.5f},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    SceneTestContext ctx;
    ctx.Load(R"({"objects": [
      {"name": "Rig", "position": [0, 0, 10], "children": [
        {"name": "Post", "components": [{"type": "BoxCollider"}]}]},
      {"name": "Track", "children": [
        {"name": "Cart", "position": [0, 0, 25], "components": [
          {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider"}]}]}]})");
    ctx.Step(2);
    t.move(ctx);
    ctx.Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), t.hit);
    EXPECT_NEAR(hit.distance, t.distance, 0.02f);
  }
}

// Probes on a layer with a handful of objects test those directly, a crowded layer walks
// the broadphase: both find the nearest, and the list of the few follows objects that
// leave the world or come back.
TEST(RaycastCrowdTest, NearestHitWhateverTheCrowdAndAfterObjectsLeave) {
  for (const int boxes : {3, 40}) {
    SCOPED_TRACE(std::to_string(boxes) + " boxes");
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < boxes; ++i) {
      if (i) scene += ",";
      // Staggered across x so the ray down +z at x = 0 passes only the even ones.
      scene += R"({"name": "B)" + std::to_string(i) + R"(", "layer": 8, "position": [)" +
               std::to_string(i % 2 == 0 ? 0 : 5) + ", 0, " + std::to_string(5 + 3 * i) +
               R"(], "components": [{"type": "BoxCollider"}]})";
    }
    scene += "]}";
    SceneTestContext ctx;
    ctx.Load(scene);
    ctx.Step(1);
    RaycastHit hit;
    // The last of 40 boxes stands at z = 5 + 3 * 39 = 122, so a reach of 200 spans the whole row.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 200.0f, Layers({8}), hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "B0");
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 200.0f, Layers({9}), hit));
    // No step runs between the switch and the query, so the change must show at once.
    ctx.Find("B0")->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 200.0f, Layers({8}), hit));
    // B1 at z = 8 is off to the side at x = 5, so the next box on the ray is B2 at z = 11.
    EXPECT_EQ(hit.collider->gameObject()->Name(), "B2");
    ctx.Find("B0")->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 200.0f, Layers({8}), hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "B0");
  }
}

// Cars queued on top of each other in the pit lane, each a body of one box turned and set
// off its body's origin: the nearest hit of a probe (tested object by object, near ones
// only) is the one Bullet's own walk of the whole world finds first, to the bit, whether
// the field is a handful or a crowd.
TEST(RaycastCrowdTest, NearestHitOfAPileIsBulletsOwnToTheBit) {
  for (const int cars : {6, 48}) {
    SCOPED_TRACE(std::to_string(cars) + " cars");
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < cars; ++i) {
      if (i) scene += ",";
      const float x = 0.37f * static_cast<float>(i % 7), z = 0.61f * static_cast<float>(i % 5);
      scene += R"({"name": "Car)" + std::to_string(i) + R"(", "layer": 8, "position": [)" +
               std::to_string(x) + ", 0, " + std::to_string(z) + R"(], "rotation": [0, )" +
               std::to_string(13 * i) +
               R"(, 0], "components": [{"type": "Rigidbody", "_isKinematic": true}],
        "children": [{"name": "Body", "layer": 8, "position": [0.6, 0, 1.5], "rotation": [0, 20, 0],
          "components": [{"type": "BoxCollider", "_size": [2, 1.2, 4]}]}]})";
    }
    scene += "]}";
    SceneTestContext ctx;
    ctx.Load(scene);
    ctx.Step(1);
    int hits = 0;
    for (int r = 0; r < 120; ++r) {
      const float a = 0.05f * static_cast<float>(r);
      const Vec3 from(-4.0f + 0.09f * static_cast<float>(r % 90), 0.3f,
                      -3.0f + 0.07f * static_cast<float>(r % 100));
      const Vec3 dir(std::cos(a), 0.0f, std::sin(a));
      const float reach = 1.0f + 0.05f * static_cast<float>(r);
      RaycastHit hit;
      const bool any = Physics::Raycast(from, dir, reach, Layers({8}), hit);
      const std::vector<RaycastHit> all = Physics::RaycastAll(from, dir, reach, Layers({8}));
      ASSERT_EQ(any, !all.empty()) << "ray " << r;
      if (!any) continue;
      ++hits;
      EXPECT_EQ(hit.distance, all.front().distance) << "ray " << r;
      EXPECT_EQ(hit.point, all.front().point) << "ray " << r;
      EXPECT_EQ(hit.normal, all.front().normal) << "ray " << r;
      if (all.size() == 1 || all[1].distance != all[0].distance) {
        EXPECT_EQ(hit.collider, all.front().collider) << "ray " << r;
      }
    }
    EXPECT_GT(hits, 30);  // most probes meet a car
  }
}
