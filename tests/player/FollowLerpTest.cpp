// The race camera's follow rate (ramps up and down, jumps, creeping, snapping), its
// rotation source, freezing on a hit and gliding back at the finish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scene/Transform.h"
#include "player/CarPlayer.h"
#include "player/FollowLerp.h"
#include "race/FinishLine.h"
#include "support/SceneTestContext.h"

namespace {

// A camera at the origin looking down the road, its target ahead and to the right,
// turned 90°, and a car root turned the other way.
std::string Scene(float lerpValue) {
  return R"({"objects": [
    {"name": "Target", "position": [10, 0, 20], "rotation": [0, 90, 0]},
    {"name": "CarRoot", "position": [-5, 0, 0], "rotation": [0, -30, 0]},
    {"name": "Camera", "rotation": [15, 0, 0], "components": [
      {"type": "FollowLerp", "_target": "Target", "_carRoot": "CarRoot", "_lerpValue": )" +
         std::to_string(lerpValue) + R"(}]}
  ]})";
}

float RotationGap(const Quat& a, const Quat& b) { return 1.0f - std::fabs(glm::dot(a, b)); }

// The scene with handles on its parts.
struct Rig {
  explicit Rig(float lerpValue) {
    ctx.Load(Scene(lerpValue));
    cam = ctx.Get<FollowLerp>("Camera");
    camera = ctx.Find("Camera")->transform();
    target = ctx.Find("Target")->transform();
    carRoot = ctx.Find("CarRoot")->transform();
  }
  void Step(int frames, float dt) { ctx.Step(frames, dt); }
  SceneTestContext ctx;
  FollowLerp* cam = nullptr;
  Transform* camera = nullptr;
  Transform* target = nullptr;
  Transform* carRoot = nullptr;
};

TEST(FollowLerpTest, SteadyRateClosesItsShareOfTheGapEachFrame) {
  Rig r(5);
  const float dt = 1.0f / 60.0f;
  r.Step(1, dt);
  const Vec3 expected = Vec3(10, 0, 20) * Clamped(5.0f * dt);
  EXPECT_NEAR(Distance(r.camera->Position(), expected), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(r.cam->LerpValue(), 5);
}

// At the start the rate restarts from 0 and the ramp runs before the move: the camera
// moves only a little in the first frame, then faster.
TEST(FollowLerpTest, RampUpFromZeroRunsBeforeTheMoveAndEndsJustBelowTheDefault) {
  Rig r(5);
  r.cam->IncreaseLerpValue();
  const float dt = 1.0f / 60.0f;
  r.Step(1, dt);
  const float firstRate = Lerp(0.0f, 5.0f, dt * 3.0f);
  EXPECT_FLOAT_EQ(r.cam->LerpValue(), firstRate);
  EXPECT_NEAR(Distance(r.camera->Position(), Vec3(0)), Length(Vec3(10, 0, 20)) * firstRate * dt,
              1e-5f);

  float previous = r.cam->LerpValue();
  for (int i = 0; i < 600; ++i) {
    r.Step(1, dt);
    EXPECT_GE(r.cam->LerpValue(), previous);
    previous = r.cam->LerpValue();
  }
  // The last step that was taken started more than 0.1 below the default.
  EXPECT_LE(5.0f - r.cam->LerpValue(), 0.1f);
  EXPECT_GT(5.0f - r.cam->LerpValue(), 0.1f * (1.0f - dt * 3.0f) - 1e-4f);
  EXPECT_LT(r.cam->LerpValue(), 5.0f);
  const float settled = r.cam->LerpValue();
  r.Step(300, dt);
  EXPECT_FLOAT_EQ(r.cam->LerpValue(), settled);
}

// In the pit lane the rate drops to 0.1 or below and the camera creeps after the car.
TEST(FollowLerpTest, PitLaneRampsDownAndTheCameraCreepsAtMostOneTenthPerSecond) {
  Rig r(5);
  const float dt = 1.0f / 60.0f;
  CarPlayer::OnPistopSwitched.Invoke(true);
  r.Step(1, dt);
  EXPECT_FLOAT_EQ(r.cam->LerpValue(), Lerp(5.0f, 0.0f, dt * 30.0f));
  r.Step(20, dt);
  const float creeping = r.cam->LerpValue();
  EXPECT_LE(creeping, 0.1f);
  EXPECT_GT(creeping, 0.0f);
  for (int i = 0; i < 120; ++i) {
    const Vec3 before = r.camera->Position();
    const float gap = Distance(before, r.target->Position());
    r.Step(1, dt);
    const float moved = Distance(r.camera->Position(), before);
    EXPECT_GT(moved, 0.0f);
    EXPECT_LE(moved, gap * 0.1f * dt + 1e-5f);
  }
  EXPECT_FLOAT_EQ(r.cam->LerpValue(), creeping);

  // Leaving the pit lane ramps back up towards the default.
  CarPlayer::OnPistopSwitched.Invoke(false);
  r.Step(600, dt);
  EXPECT_GE(r.cam->LerpValue(), 4.9f);
}

// A frame of 1/30 s or more drops the rate straight to 0: the camera stands still until
// the car leaves the pit lane.
TEST(FollowLerpTest, LongFramesJumpTheRateToZeroAndTheCameraStands) {
  for (float dt : {1.0f / 30.0f, 0.05f, 0.1f}) {
    SCOPED_TRACE(dt);
    Rig r(5);
    r.Step(2, dt);
    CarPlayer::OnPistopSwitched.Invoke(true);
    r.Step(1, dt);
    EXPECT_EQ(r.cam->LerpValue(), 0.0f);
    const Vec3 standing = r.camera->Position();
    const Quat facing = r.camera->Rotation();
    r.target->SetPosition(Vec3(-40, 3, 90));
    r.Step(30, dt);
    EXPECT_EQ(r.camera->Position(), standing);
    EXPECT_EQ(r.camera->Rotation(), facing);

    CarPlayer::OnPistopSwitched.Invoke(false);
    r.Step(1, dt);
    EXPECT_GT(r.cam->LerpValue(), 0.0f);
    EXPECT_NE(r.camera->Position(), standing);
  }
}

// rate × frame time of 1 or more puts the camera on its goal in one frame.
TEST(FollowLerpTest, SnapsOntoTheGoalWhenRateTimesFrameTimeReachesOne) {
  struct Case {
    float rate, dt;
    bool snaps;
  };
  for (const Case c : {Case{60, 1.0f / 60.0f, true}, Case{10, 0.1f, true}, Case{8, 0.25f, true},
                       Case{5, 0.1f, false}, Case{59, 1.0f / 60.0f, false}}) {
    SCOPED_TRACE(c.rate);
    Rig r(c.rate);
    r.Step(1, c.dt);
    if (c.snaps) {
      EXPECT_EQ(r.camera->Position(), Vec3(10, 0, 20));
      EXPECT_LT(RotationGap(r.camera->Rotation(), r.target->Rotation()), 1e-6f);
    } else {
      EXPECT_GT(Distance(r.camera->Position(), Vec3(10, 0, 20)), 0.05f);
    }
  }
}

TEST(FollowLerpTest, IgnoringCarRotationTurnsTowardsTheCarRoot) {
  Rig r(60);
  r.cam->SetIgnoreCarRotation(true);
  r.Step(1, 1.0f / 60.0f);
  EXPECT_LT(RotationGap(r.camera->Rotation(), r.carRoot->Rotation()), 1e-6f);
  EXPECT_EQ(r.camera->Position(), r.target->Position());  // the position still follows the target

  r.cam->SetIgnoreCarRotation(false);
  r.Step(1, 1.0f / 60.0f);
  EXPECT_LT(RotationGap(r.camera->Rotation(), r.target->Rotation()), 1e-6f);
}

TEST(FollowLerpTest, AHitFreezesTheGoalUntilUnhit) {
  Rig r(60);
  r.cam->OnHit();
  r.target->SetPosition(Vec3(50, 0, 50));
  r.Step(3, 1.0f / 60.0f);
  EXPECT_EQ(r.camera->Position(), Vec3(10, 0, 20));  // where the car was hit
  r.cam->OnUnhit();
  r.Step(1, 1.0f / 60.0f);
  EXPECT_EQ(r.camera->Position(), Vec3(50, 0, 50));
}

TEST(FollowLerpTest, AtTheFinishGlidesToTheCrossingAndTurnsBackToItsFirstRotation) {
  Rig r(5);
  const Quat initial = r.camera->Rotation();
  r.Step(30, 1.0f / 60.0f);
  EXPECT_GT(RotationGap(r.camera->Rotation(), initial), 1e-3f);
  r.target->SetPosition(Vec3(30, 0, 100));
  FinishLine::RaceFinished.Invoke();
  r.target->SetPosition(Vec3(200, 0, 400));  // the car drives on; the camera does not
  r.Step(600, 1.0f / 60.0f);
  EXPECT_LT(Distance(r.camera->Position(), Vec3(30, 0, 100)), 1e-3f);
  EXPECT_LT(RotationGap(r.camera->Rotation(), initial), 1e-6f);
}

TEST(FollowLerpTest, FinishingWhileFrozenStandsStillUntilUnhit) {
  Rig r(5);
  r.Step(10, 1.0f / 60.0f);
  r.cam->OnHit();
  FinishLine::RaceFinished.Invoke();
  const Vec3 standing = r.camera->Position();
  const Quat facing = r.camera->Rotation();
  r.target->SetPosition(Vec3(30, 0, 100));
  r.Step(120, 1.0f / 60.0f);
  EXPECT_EQ(r.camera->Position(), standing);
  EXPECT_EQ(r.camera->Rotation(), facing);

  r.cam->OnUnhit();
  r.Step(600, 1.0f / 60.0f);
  EXPECT_LT(Distance(r.camera->Position(), Vec3(10, 0, 20)), 1e-3f);  // where the race ended
}

// The camera listens again whenever it is enabled; switched off, it leaves both alone.
TEST(FollowLerpTest, ListensWhileEnabledAndAgainAfterReEnabling) {
  Rig r(5);
  r.cam->SetEnabled(false);
  CarPlayer::OnPistopSwitched.Invoke(true);
  FinishLine::RaceFinished.Invoke();
  r.cam->SetEnabled(true);
  r.Step(1, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(r.cam->LerpValue(), 5);
  EXPECT_FALSE(r.cam->IsRaceFinished());

  CarPlayer::OnPistopSwitched.Invoke(true);
  FinishLine::RaceFinished.Invoke();
  r.Step(1, 1.0f / 60.0f);
  EXPECT_LT(r.cam->LerpValue(), 5);
  EXPECT_TRUE(r.cam->IsRaceFinished());
}

// The position goal takes the set share (clamped to 0..1) of how far the side target lies
// across the target, along the target's right; its offset ahead and above is left out.
TEST(FollowLerpTest, SharesTheSideTargetsOffsetAcrossTheTarget) {
  const struct {
    float share;
    float across;  // the expected shift along the target's right
  } kCases[] = {{0, 0}, {0.5f, 2}, {1, 4}, {3, 4}, {-1, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.share);
    SceneTestContext ctx;
    // Turned 90°, the target's right is world -z; the side object is 4 across, 3 ahead, 1 up.
    ctx.Load(R"({"objects": [
      {"name": "Target", "position": [10, 0, 20], "rotation": [0, 90, 0]},
      {"name": "Side", "position": [13, 1, 16]},
      {"name": "Camera", "components": [
        {"type": "FollowLerp", "_target": "Target", "_carRoot": "Target", "_sideTarget": "Side",
         "_sideFollow": )" +
             std::to_string(c.share) + R"(, "_lerpValue": 60}]}]})");
    ctx.Step(1, 1.0f / 60.0f);  // a rate of 60 per second snaps onto the goal in a frame
    const Vec3 expected = Vec3(10, 0, 20 - c.across);
    EXPECT_LT(Distance(ctx.Find("Camera")->transform()->Position(), expected), 1e-4f);
  }
}

}  // namespace
