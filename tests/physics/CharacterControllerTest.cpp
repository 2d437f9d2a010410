#include <gtest/gtest.h>

#include "physics/PhysicsTestTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace {
// A floor, a wall whose face is the plane x = 2, and a walker (radius 0.5, height 2)
// standing on the floor at the origin.
const char* kYard = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "_size": [40, 1, 40]}]},
  {"name": "Wall", "position": [2.5, 1, 0], "components": [
    {"type": "BoxCollider", "_size": [1, 4, 40]}]},
  {"name": "Shelf", "position": [0, 1, 6], "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]}, {"type": "ContactProbe"}]},
  {"name": "Walker", "position": [0, 0.02, 0], "components": [
    {"type": "CharacterController", "_center": [0, 1, 0], "_radius": 0.5, "_height": 2}]}
]})";

class CharacterControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPhysicsTestTypes();
    ctx.Load(kYard);
    ctx.Step(1);
    cc = ctx.Get<CharacterController>("Walker");
  }
  // Walks like the mechanic does: speed times direction plus a constant fall, per frame.
  void Walk(Vec3 dir, float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      cc->Move(0.02f * (speed * dir + Vec3(0, -9.87f, 0)));
      ctx.Step(1);
      const Vec3 p = cc->transform()->Position();
      ASSERT_LE(p.x, 2.0f - 0.5f + 1e-3f) << "inside the wall at frame " << i;
      ASSERT_GE(p.y, -1e-3f) << "through the floor at frame " << i;
    }
  }
  SceneTestContext ctx;
  CharacterController* cc = nullptr;
};
}  // namespace

TEST_F(CharacterControllerTest, WalkingIntoAWallSlidesAlongIt) {
  const Vec3 dir = glm::normalize(Vec3(1, 0, 1));
  Walk(dir, 4.0f, 100);  // two seconds at 4 units per second, half of it into the wall
  const Vec3 p = cc->transform()->Position();
  EXPECT_NEAR(p.x, 1.5f, 0.02f);              // against the wall, a skin away
  EXPECT_GT(p.z, 4.0f * 0.7071f * 2 - 0.1f);  // the along-wall part carried on
  EXPECT_NEAR(p.y, 0.0f, 0.02f);              // on the floor
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_TRUE(HasAny(cc->Flags(), CollisionFlags::Sides));
  // Sliding speed is what remains of the walk along the wall.
  EXPECT_NEAR(cc->Velocity().z, 4.0f * 0.7071f, 0.05f);
  EXPECT_NEAR(cc->Velocity().x, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, StandingStillOnTheFloorStaysPut) {
  Walk(Vec3(0.0f), 0.0f, 20);
  EXPECT_NEAR(cc->transform()->Position().y, 0.0f, 0.02f);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_LT(glm::length(cc->Velocity()), 0.05f);
}

TEST_F(CharacterControllerTest, StartingInsideAWallIsPushedOut) {
  cc->transform()->SetPosition({1.8f, 0.02f, 0});  // its capsule reaches x = 2.3
  cc->Move(Vec3(0.0f));
  EXPECT_LE(cc->transform()->Position().x, 1.5f + 1e-3f);
  Walk({1, 0, 0}, 3.0f, 10);  // and cannot walk back in
}

TEST_F(CharacterControllerTest, TriggersSeeTheWalkerButDoNotStopIt) {
  Walk({0, 0, 1}, 5.0f, 60);  // through the shelf volume at z = 6
  EXPECT_GT(cc->transform()->Position().z, 5.5f);
  const auto shelf = EventsOf("Shelf:");
  ASSERT_FALSE(shelf.empty());
  EXPECT_EQ(shelf.front(), "Shelf:TriggerEnter:Walker");
  EXPECT_TRUE(EventsOf("Shelf:Collision").empty());
  RaycastHit hit;  // rays see the walker's capsule
  ASSERT_TRUE(Physics::Raycast(cc->transform()->Position() + Vec3(0, 1, -5), {0, 0, 1}, 10,
                               Physics::kAllLayers, hit, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, cc);
}
