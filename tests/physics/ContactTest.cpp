#include <gtest/gtest.h>

#include <algorithm>

#include "physics/PhysicsTestTypes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Two kinematic cars on layer 8, one driving into the other's side and on past it.
const char* kTwoCars = R"({"objects": [
  {"name": "Player", "layer": "Car", "position": [-3, 0, 0], "components": [
    {"type": "Rigidbody", "_isKinematic": true},
    {"type": "TestMover", "_velocity": [4, 0, 0]}],
   "children": [{"name": "Body", "layer": "Car", "components": [
    {"type": "BoxCollider", "_size": [1, 1, 2]}, {"type": "ContactProbe"}]}]},
  {"name": "Rival", "layer": "Car", "components": [
    {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider", "_size": [1, 1, 2]},
    {"type": "ContactProbe"}]}
]})";

class ContactTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPhysicsTestTypes(); }
  void TearDown() override { PhysicsLayers::Reset(); }
  SceneTestContext ctx;
};
}  // namespace

TEST_F(ContactTest, KinematicCarsTouchingReportContactsOnBoth) {
  ctx.Load(kTwoCars);
  ctx.Step(30);  // 0.6 s: overlapping from about 0.5 s
  ASSERT_EQ(EventsOf("Body:CollisionEnter"), std::vector<std::string>{"Body:CollisionEnter:Rival"});
  ASSERT_EQ(EventsOf("Rival:CollisionEnter"),
            std::vector<std::string>{"Rival:CollisionEnter:Body"});
  // The rival sees the player's body collider and rigid body; the contact normal points
  // from the player toward the rival (+x).
  const Collision& c = ctx.Get<ContactProbe>("Rival")->lastCollision;
  EXPECT_EQ(c.rigidbody, ctx.Get<Rigidbody>("Player"));
  EXPECT_EQ(c.gameObject, ctx.Find("Player"));
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_GT(c.contacts.front().normal.x, 0.9f);
  EXPECT_NEAR(c.relativeVelocity.x, 4.0f, 0.05f);
  EXPECT_EQ(c.impulse, Vec3(0.0f));  // nothing pushes kinematic bodies

  ctx.Step(70);  // through and out the other side
  EXPECT_EQ(EventsOf("Body:CollisionExit"), std::vector<std::string>{"Body:CollisionExit:Rival"});
  EXPECT_EQ(EventsOf("Rival:CollisionExit"), std::vector<std::string>{"Rival:CollisionExit:Body"});
  EXPECT_FALSE(EventsOf("Rival:CollisionStay").empty());
  EXPECT_TRUE(EventsOf("Rival:Trigger").empty());
}

TEST_F(ContactTest, BoxTurningIntoATriggerSwapsContactForOverlap) {
  ctx.Load(kTwoCars);
  ctx.Step(30);
  SceneTestContext::Events().clear();
  ctx.Get<Collider>("Rival")->SetIsTrigger(true);  // the hit reaction does this
  ctx.Step(1);
  EXPECT_EQ(EventsOf("Rival:"),
            (std::vector<std::string>{"Rival:CollisionExit:Body", "Rival:TriggerEnter:Body"}));
}

TEST_F(ContactTest, DynamicBodyRestsOnStaticFloor) {
  ctx.Load(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [20, 1, 20]},
      {"type": "ContactProbe"}]},
    {"name": "Crate", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"},
      {"type": "ContactProbe"}]}]})");
  ctx.Simulate(2.0f);
  EXPECT_NEAR(ctx.Find("Crate")->transform()->Position().y, 0.5f, 0.03f);
  EXPECT_EQ(EventsOf("Crate:CollisionEnter"),
            std::vector<std::string>{"Crate:CollisionEnter:Floor"});
  EXPECT_EQ(EventsOf("Floor:CollisionEnter"),
            std::vector<std::string>{"Floor:CollisionEnter:Crate"});
  EXPECT_GT(ctx.Get<ContactProbe>("Crate")->lastCollision.impulse.y, 0.0f);  // the landing
}

TEST_F(ContactTest, IgnoredLayersNeitherTouchNorStop) {
  Physics::IgnoreLayerCollision(8, 8);
  ctx.Load(kTwoCars);
  ctx.Step(100);
  EXPECT_TRUE(EventsOf("Body:").empty());
  EXPECT_TRUE(EventsOf("Rival:").empty());
  // Turning it back on mid-overlap starts the contact.
  ctx.Find("Player")->transform()->SetPosition({0.2f, 0, 0});
  Physics::IgnoreLayerCollision(8, 8, false);
  ctx.Find("Player")->GetComponent<TestMover>()->_velocity = Vec3(0.0f);
  ctx.Step(1);
  EXPECT_EQ(EventsOf("Rival:"), std::vector<std::string>{"Rival:CollisionEnter:Body"});
}

TEST(PhysicsLayers, MatrixStaysSymmetric) {
  PhysicsLayers::Reset();
  const std::pair<int, int> ignored[] = {{8, 9}, {3, 3}, {31, 0}, {12, 30}, {9, 8}};
  for (auto [a, b] : ignored) Physics::IgnoreLayerCollision(a, b);
  Physics::IgnoreLayerCollision(12, 30, false);
  Physics::IgnoreLayerCollision(-1, 40);  // out of range: no effect
  for (int a = 0; a < PhysicsLayers::kCount; ++a) {
    for (int b = 0; b < PhysicsLayers::kCount; ++b) {
      ASSERT_EQ(PhysicsLayers::Collide(a, b), PhysicsLayers::Collide(b, a)) << a << "," << b;
      ASSERT_EQ(((PhysicsLayers::CollisionMask(a) >> b) & 1u) != 0, PhysicsLayers::Collide(a, b));
    }
  }
  EXPECT_FALSE(PhysicsLayers::Collide(9, 8));
  EXPECT_FALSE(PhysicsLayers::Collide(0, 31));
  EXPECT_FALSE(PhysicsLayers::Collide(3, 3));
  EXPECT_TRUE(PhysicsLayers::Collide(30, 12));
  EXPECT_TRUE(PhysicsLayers::Collide(8, 8));
  EXPECT_FALSE(PhysicsLayers::Collide(-1, 0));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
  PhysicsLayers::Reset();
}

// Bodies that stand still keep their contacts from step to step without being tested
// again; the moment one moves, or a collider moves inside its body, they are tested anew.
TEST_F(ContactTest, StillPairsKeepTheirContactsUntilEitherSideMoves) {
  ctx.Load(R"({"objects": [
    {"name": "Player", "position": [-0.9, 0, 0], "components": [
      {"type": "Rigidbody", "_isKinematic": true}],
     "children": [{"name": "Body", "components": [
      {"type": "BoxCollider", "_size": [1, 1, 2]}, {"type": "ContactProbe"}]},
      {"name": "Tail", "position": [3, 0, 0], "components": [{"type": "BoxCollider"}]}]},
    {"name": "Rival", "components": [
      {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider", "_size": [1, 1, 2]},
      {"type": "ContactProbe"}]}
  ]})");
  ContactProbe* rival = ctx.Get<ContactProbe>("Rival");
  const auto deepest = [&] {
    float d = 1.0f;
    for (const ContactPoint& p : rival->lastStay.contacts) d = std::min(d, p.separation);
    return d;
  };
  ctx.Step(20);
  const auto& events = SceneTestContext::Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Rival:CollisionStay:Body"), 19);
  EXPECT_NEAR(deepest(), -0.1f, 0.01f);
  ctx.Find("Player")->transform()->SetPosition({-0.7f, 0, 0});  // the body moves
  ctx.Step(1);
  EXPECT_NEAR(deepest(), -0.3f, 0.01f);
  ctx.Step(5);
  EXPECT_NEAR(deepest(), -0.3f, 0.01f);
  // Its collider moves off the rival while the body's bounds, held out by the tail past
  // the rival, still overlap it.
  ctx.Find("Player/Body")->transform()->SetLocalPosition({-1.5f, 0, 0});
  ctx.Step(1);
  EXPECT_EQ(EventsOf("Rival:CollisionExit"), std::vector<std::string>{"Rival:CollisionExit:Body"});
}
