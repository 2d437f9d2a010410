// The distance follower: its rate table, the point two units behind the target, and the
// glide back at the finish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scene/Transform.h"
#include "player/FolloweLerpAtDistance.h"
#include "race/FinishLine.h"
#include "support/SceneTestContext.h"

namespace {

struct Rig {
  // The follower at the origin, the target `distance` ahead, facing +x.
  Rig(float closeDist, float farDist, float distance, float lerpValue = 0) {
    ctx.Load(R"({"objects": [
      {"name": "Target", "position": [0, 0, )" +
             std::to_string(distance) +
             R"(], "rotation": [0, 90, 0]},
      {"name": "Follower", "rotation": [10, 0, 0], "components": [
        {"type": "FolloweLerpAtDistance", "_target": "Target", "_closeDist": )" +
             std::to_string(closeDist) + R"(, "_farDist": )" + std::to_string(farDist) +
             R"(, "_minLerpValue": 1, "_maxLerpValue": 4, "_lerpValue": )" +
             std::to_string(lerpValue) + R"(}]}]})");
    follower = ctx.Get<FolloweLerpAtDistance>("Follower");
    self = ctx.Find("Follower")->transform();
    target = ctx.Find("Target")->transform();
  }
  SceneTestContext ctx;
  FolloweLerpAtDistance* follower = nullptr;
  Transform* self = nullptr;
  Transform* target = nullptr;
};

// A frame of 0.2 s makes the smoothing (5 × frame time) take the wanted rate at once.
TEST(FolloweLerpAtDistanceTest, RateFollowsTheDistanceTable) {
  struct Case {
    float closeDist, farDist, distance, rate;
  };
  const Case cases[] = {
      {10, 30, 5, 1},                       // closer than close: the minimum
      {10, 30, 10, 1},                      // at close
      {10, 30, 20, 2.5},                    // halfway: halfway between 1 and 4
      {10, 30, 25, 3.25}, {10, 30, 30, 4},  // at far
      {10, 30, 80, 4},                      // beyond far: the maximum
      {20, 20, 5, 1},                       // close equal to far: always the minimum
      {20, 20, 20, 1},    {20, 20, 80, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.closeDist << ".." << c.farDist << " at " << c.distance);
    Rig r(c.closeDist, c.farDist, c.distance);
    r.ctx.Step(1, 0.2f);
    EXPECT_NEAR(r.follower->LerpValue(), c.rate, 1e-5f);
  }
}

TEST(FolloweLerpAtDistanceTest, RateIsSmoothedTowardsTheWantedOne) {
  Rig r(10, 30, 80, 0);
  const float dt = 1.0f / 60.0f;
  r.ctx.Step(1, dt);
  EXPECT_FLOAT_EQ(r.follower->LerpValue(), Lerp(0.0f, 4.0f, dt * 5.0f));
}

TEST(FolloweLerpAtDistanceTest, AimsTwoUnitsBehindTheTargetAndTakesItsRotation) {
  Rig r(10, 30, 50, 4);
  r.ctx.Step(1, 0.25f);  // rate 4 × 0.25 s: onto the goal in one frame
  EXPECT_LT(Distance(r.self->Position(), Vec3(-2, 0, 50)), 1e-5f);
  EXPECT_LT(1.0f - std::fabs(glm::dot(r.self->Rotation(), r.target->Rotation())), 1e-6f);
}

TEST(FolloweLerpAtDistanceTest, AtTheFinishGlidesToTheTargetAndTurnsBack) {
  Rig r(10, 30, 50, 4);
  const Quat initial = r.self->Rotation();
  r.ctx.Step(5, 1.0f / 60.0f);
  FinishLine::RaceFinished.Invoke();
  r.target->SetPosition(Vec3(0, 0, 300));
  r.ctx.Step(600, 1.0f / 60.0f);
  EXPECT_LT(Distance(r.self->Position(), Vec3(0, 0, 50)), 1e-3f);
  EXPECT_LT(1.0f - std::fabs(glm::dot(r.self->Rotation(), initial)), 1e-6f);
}

}  // namespace
