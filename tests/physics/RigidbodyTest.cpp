#include <gtest/gtest.h>

#include "core/Extensions.h"
#include "physics/PhysicsTestTypes.h"
#include "platform/core/ContentError.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {
// One dynamic car box on its own, gravity on, nothing to land on.
const char* kCar = R"({"objects": [
  {"name": "Car", "position": [1, 2, 3], "components": [
    {"type": "Rigidbody", "_mass": 2, "_angularDrag": 0},
    {"type": "BoxCollider", "_size": [1, 0.5, 2]}]}
]})";

class RigidbodyTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPhysicsTestTypes(); }
  Rigidbody* LoadCar() {
    ctx.Load(kCar);
    return ctx.Get<Rigidbody>("Car");
  }
  SceneTestContext ctx;
};
}  // namespace

TEST_F(RigidbodyTest, DynamicBodyFallsAndWritesItsPoseBack) {
  Rigidbody* rb = LoadCar();
  ctx.Simulate(1.0f);
  const Vec3 p = rb->transform()->Position();
  EXPECT_NEAR(p.y, 2.0f - 0.5f * 9.81f, 0.15f);  // free fall for a second
  EXPECT_NEAR(rb->Velocity().y, -9.81f, 0.05f);
  EXPECT_FLOAT_EQ(p.x, 1.0f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransform) {
  ctx.Load(R"({"objects": [{"name": "K", "components": [
    {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider"},
    {"type": "TestMover", "_velocity": [3, 0, 0]}]}]})");
  ctx.Simulate(1.0f);
  auto* rb = ctx.Get<Rigidbody>("K");
  const Vec3 p = rb->transform()->Position();
  EXPECT_GT(p.x, 2.5f);
  EXPECT_EQ(p.y, 0.0f);                        // no gravity on kinematic bodies
  EXPECT_NEAR(rb->Velocity().x, 3.0f, 1e-2f);  // derived from its motion
  RaycastHit hit;  // the world's copy of the box stands where the transform says
  ASSERT_TRUE(Physics::Raycast(p - Vec3(5, 0, 0), {1, 0, 0}, 10, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
}

TEST_F(RigidbodyTest, SetConstraintsLeavesAHitBodyFreeOnlyAlongXAndAboutY) {
  Rigidbody* rb = LoadCar();
  rb->SetConstraints(RigidbodyConstraints::FreezeAll);  // cleared first
  Extensions::SetConstraints(rb);
  EXPECT_EQ(rb->Constraints(),
            RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ |
                RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  Extensions::SetConstraints(nullptr);  // ignored

  const Vec3 start = rb->transform()->Position();
  rb->AddForce({300, 300, 300}, ForceMode::Impulse);
  rb->AddTorque({40, 40, 40}, ForceMode::Impulse);
  ctx.Simulate(1.0f);
  const Vec3 p = rb->transform()->Position();
  EXPECT_GT(p.x - start.x, 1.0f);  // pushed along X, gravity does not pull it down
  EXPECT_FLOAT_EQ(p.y, start.y);
  EXPECT_FLOAT_EQ(p.z, start.z);
  const Vec3 w = rb->AngularVelocity();
  EXPECT_GT(std::abs(w.y), 1.0f);
  EXPECT_EQ(w.x, 0.0f);
  EXPECT_EQ(w.z, 0.0f);
  const Vec3 up = rb->transform()->Up();
  EXPECT_NEAR(up.y, 1.0f, 1e-5f);  // turned only about the vertical
}

TEST_F(RigidbodyTest, TorqueSpinsDragSlowsAndTheCapHolds) {
  // A torque for one step about Y, then coasting. Rates in radians per second.
  struct Case {
    float torque, angularDrag, maxRate;
    float afterKick, afterCoast;  // spin just after the kick and one second later
    float tolerance;
    bool trigger = false;  // the box turned into a trigger first, as a hit car's does
  } cases[] = {
      // Box 1 x 0.5 x 2 of 2 kg: inertia about Y = 2/12 * (1 + 4) = 0.8333.
      // 100 N m for 0.02 s gives 2.4 rad/s; no drag keeps it.
      {100, 0, 7, 2.4f, 2.4f, 0.01f},
      // A body whose box is now a trigger keeps the box's inertia.
      {100, 0, 7, 2.4f, 2.4f, 0.01f, true},
      // Angular drag 2 takes 4 % a step: 0.96^50 = 0.13 of it after a second.
      {100, 2, 7, 2.304f, 2.304f * 0.12989f, 0.01f},
      // The side-blow torque (thousands, scaled by the step) is capped at 7 rad/s...
      {50000 * 0.02f, 0, 7, 7, 7, 1e-3f},
      // ...or at whatever the content sets.
      {50000, 0, 20, 20, 20, 1e-3f},
  };
  for (const Case& c : cases) {
    SceneTestContext local;
    RegisterPhysicsTestTypes();
    local.Load(kCar);
    auto* rb = local.Get<Rigidbody>("Car");
    Extensions::SetConstraints(rb);
    local.Get<Collider>("Car")->SetIsTrigger(c.trigger);
    rb->SetAngularDrag(c.angularDrag);
    rb->SetMaxAngularVelocity(c.maxRate);
    rb->AddTorque({0, c.torque, 0});
    local.Step(1);
    EXPECT_NEAR(rb->AngularVelocity().y, c.afterKick, c.tolerance) << c.torque;
    local.Simulate(1.0f);
    EXPECT_NEAR(rb->AngularVelocity().y, c.afterCoast, c.tolerance) << c.torque;
    EXPECT_LE(glm::length(rb->AngularVelocity()), c.maxRate + 1e-4f);
  }
}

TEST_F(RigidbodyTest, SpinTurnsTheTransformTheGameWay) {
  Rigidbody* rb = LoadCar();
  Extensions::SetConstraints(rb);
  rb->SetAngularVelocity({0, 1.0f, 0});
  ctx.Step(25);  // half a second at 1 rad/s: 28.6 degrees about +Y
  const Vec3 f = rb->transform()->Forward();
  EXPECT_NEAR(std::atan2(f.x, f.z) * Math::Rad2Deg, 28.65f, 0.2f);  // forward turns toward +x
}

TEST_F(RigidbodyTest, TurningDynamicStartsAtRest) {
  ctx.Load(R"({"objects": [{"name": "K", "components": [
    {"type": "Rigidbody", "_isKinematic": true, "_useGravity": false}, {"type": "BoxCollider"},
    {"type": "TestMover", "_velocity": [3, 0, 0]}]}]})");
  ctx.Step(5);
  auto* rb = ctx.Get<Rigidbody>("K");
  GameObject::DestroyImmediate(ctx.Get<TestMover>("K"));
  rb->SetIsKinematic(false);
  const Vec3 before = rb->transform()->Position();
  ctx.Step(5);
  EXPECT_EQ(rb->transform()->Position(), before);
  EXPECT_EQ(rb->Velocity(), Vec3(0.0f));
}

TEST_F(RigidbodyTest, ConstraintsReadFromSceneFiles) {
  struct Case {
    const char* json;
    RigidbodyConstraints expected;
  } cases[] = {
      {R"("FreezeAll")", RigidbodyConstraints::FreezeAll},
      {R"("None")", RigidbodyConstraints::None},
      {R"(["FreezePositionY", "FreezeRotationX"])",
       RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX},
  };
  for (const Case& c : cases) {
    SceneTestContext local;
    local.Load(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody",
      "_constraints": )") +
               c.json + "}]}]}");
    EXPECT_EQ(local.Get<Rigidbody>("A")->Constraints(), c.expected) << c.json;
  }
  for (const char* bad : {R"("FreezeSideways")", "3", R"(["FreezeAll", 1])"}) {
    SceneTestContext local;
    try {
      local.Load(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody",
        "_constraints": )") +
                 bad + "}]}]}");
      ADD_FAILURE() << "accepted " << bad;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("_constraints"), std::string::npos) << e.what();
    }
  }
}
