// The path follower on a real track curve: easing, settling, unwrapped distance and
// the cruising-speed event.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/spline/SplinePath.h"
#include "race/PathFollowerController.h"
#include "support/SceneTestContext.h"

namespace {

// Stands in for a car's state: ticks its follower once per frame.
class FollowerDriver : public Behaviour {
 public:
  PathFollowerController* follower = nullptr;
  void Update() override {
    if (follower) follower->Tick();
  }
};

// A square-ish closed loop of about 400 units, and a car root to move.
const char* kTrack = R"({"objects": [
  {"name": "Path", "components": [{"type": "SplinePath", "_points":
     [[0,0,0],[0,0,100],[0,0,200],[100,0,200],[100,0,100],[100,0,0]]}]},
  {"name": "Car"}
]})";

class PathFollowerTest : public ::testing::Test {
 protected:
  PathFollowerTest() {
    Registry::Global().Component<FollowerDriver>("FollowerDriver");
    ctx.Load(kTrack);
    path = ctx.Get<SplinePath>("Path");
    car = ctx.Find("Car")->transform();
  }
  // Runs frames in which the car's state ticks the follower.
  void Frames(PathFollowerController& f, int n, float dt = 1.0f / 60.0f) {
    if (!driver) {
      driver = ctx.Find("Car")->AddComponent<FollowerDriver>();
      ctx.Step(1, 0.0f);  // Start
    }
    driver->follower = &f;
    ctx.Step(n, dt);
  }
  FollowerDriver* driver = nullptr;
  SceneTestContext ctx;
  SplinePath* path = nullptr;
  Transform* car = nullptr;
};

TEST_F(PathFollowerTest, AFreshFollowerStaysAndSettlesAtZero) {
  PathFollowerController f(path, car, 20, 5);
  Frames(f, 1);
  EXPECT_FLOAT_EQ(f.GetPointOnPath(), 5);
  EXPECT_TRUE(f.IsSetSpeedGained());
  EXPECT_FLOAT_EQ(f.Speed(), 0);
  EXPECT_LT(Distance(car->Position(), path->PositionAtDistance(5)), 1e-4f);
}

TEST_F(PathFollowerTest, DefaultSpeedIsReportedAndOnlyTakenWhenGained) {
  PathFollowerController f(path, car, 20, 0);
  std::vector<float> reported;
  auto sub = f.DefaultSpeedChanged.Subscribe([&](float v) { reported.push_back(v); });
  f.SetDefaultSpeed(-3);
  f.SetDefaultSpeed(30);
  f.SetDefaultSpeed(30);
  EXPECT_EQ(reported, (std::vector<float>{0, 30, 30}));

  f.SetSpeedToGain(10, 2);
  Frames(f, 600);
  EXPECT_FLOAT_EQ(f.Speed(), 10);  // the old target still holds
  f.GainDefaultSpeed();
  Frames(f, 1);
  // Rate 2 at 60 fps closes 1/30 of the gap per frame.
  EXPECT_NEAR(f.Speed(), 10 + (30 - 10) * (2.0f / 60.0f), 1e-4);
}

TEST_F(PathFollowerTest, ATargetWithinTheWindowIsTakenAtOnce) {
  PathFollowerController f(path, car, 20, 0);
  f.SetSpeedToGain(0.04f, 2);
  Frames(f, 1);
  EXPECT_FLOAT_EQ(f.Speed(), 0.04f);
  EXPECT_TRUE(f.IsSetSpeedGained());
}

TEST_F(PathFollowerTest, ALongFrameReachesTheTargetAndSettlesNextTick) {
  PathFollowerController f(path, car, 20, 0);
  f.SetSpeedToGain(24, 15);
  Frames(f, 1, 0.1f);  // 15 x 0.1 >= 1: the factor clamps
  EXPECT_FLOAT_EQ(f.Speed(), 24);
  EXPECT_FALSE(f.IsSetSpeedGained());
  Frames(f, 1, 0.1f);
  EXPECT_TRUE(f.IsSetSpeedGained());
}

TEST_F(PathFollowerTest, DistanceStaysUnwrappedWhilePlacementWraps) {
  const float len = path->Length();
  PathFollowerController f(path, car, 20, 0);
  f.SetPointOnPath(2 * len + 37);
  Frames(f, 1);
  EXPECT_FLOAT_EQ(f.GetPointOnPath(), 2 * len + 37);
  EXPECT_LT(Distance(car->Position(), path->PositionAtDistance(37)), 1e-3f);
  EXPECT_LT(AngleBetween(car->Rotation(), path->RotationAtDistance(37)), 0.01f);
}

TEST_F(PathFollowerTest, PositionUsesThePreviousFramesSpeed) {
  PathFollowerController f(path, car, 20, 0);
  f.GainDefaultSpeed();
  Frames(f, 1);  // moved by speed 0, then eased
  EXPECT_FLOAT_EQ(f.GetPointOnPath(), 0);
  const float v = f.Speed();
  Frames(f, 1);
  EXPECT_NEAR(f.GetPointOnPath(), v / 60.0f, 1e-6);
}

}  // namespace
