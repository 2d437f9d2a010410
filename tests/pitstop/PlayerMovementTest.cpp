// The stand-alone walker through frames and the on-screen stick: full speed along its
// facing, slowed to nearly nothing when pushed against it, and the camera bobbing only
// while it walks.
#include "pitstop/PlayerMovement.h"

#include <gtest/gtest.h>

#include "pitstop/MechanicScene.h"

namespace {

constexpr const char* kWalkerScene = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "_size": [80, 1, 80]}]},
  {"name": "Stick", "components": [{"type": "FloatingJoystick"}]},
  {"name": "Walker", "position": [0, 1, 0], "components": [
    {"type": "CharacterController", "_radius": 0.4, "_height": 1.8},
    {"type": "PlayerMovement", "_playerSpeed": 10, "_modelTransform": "Walker/Model"}],
   "children": [{"name": "Model"}]},
  {"name": "Rig", "children": [{"name": "Camera", "position": [0, 5, -10],
    "components": [{"type": "Camera"}]}]}]})";

class PlayerMovementTest : public MechanicSceneTest {
 protected:
  void LoadWalker() {
    ctx.Load(kWalkerScene);
    mechanicPath = "Walker";
    Step(5);  // settle on the floor
  }
  float CameraY() const { return ctx.Find("Rig/Camera")->transform()->LocalPosition().y; }
};

TEST_F(PlayerMovementTest, WalksAlongItsFacingAndStopsWhenPushedAgainstIt) {
  LoadWalker();
  Vec3 from = MechanicAt();
  PressStick();
  for (int i = 0; i < 10; ++i) MoveStick({0, 1});
  ReleaseStick();
  const float ahead = MechanicAt().z - from.z;
  EXPECT_NEAR(ahead, 10 * 10 * kMechanicFrame, 0.02f);

  // Straight back: the walker turns round first, hardly moving on the first frames.
  from = MechanicAt();
  PressStick();
  for (int i = 0; i < 3; ++i) MoveStick({0, -1});
  EXPECT_LT(from.z - MechanicAt().z, 0.5f * 3 * 10 * kMechanicFrame);
  // Once turned round it walks at full speed again.
  for (int i = 0; i < 60; ++i) MoveStick({0, -1});
  const Vec3 turned = MechanicAt();
  MoveStick({0, -1});
  EXPECT_NEAR(turned.z - MechanicAt().z, 10 * kMechanicFrame, 0.01f);
  ReleaseStick();
}

TEST_F(PlayerMovementTest, TheCameraBobsOnlyWhileWalking) {
  LoadWalker();  // the settling drop already moved the bob a little
  const float resting = CameraY();
  EXPECT_NEAR(resting, 5.0f, 1.0f / 25.0f);
  Step(20);
  EXPECT_FLOAT_EQ(CameraY(), resting);  // standing: the bob does not advance
  float lowest = 5.0f, highest = 5.0f;
  PressStick();
  for (int i = 0; i < 30; ++i) {
    MoveStick({1, 0});
    lowest = std::min(lowest, CameraY());
    highest = std::max(highest, CameraY());
  }
  ReleaseStick();
  EXPECT_GT(highest, 5.03f);
  EXPECT_LE(highest, 5.0f + 1.0f / 25.0f + 1e-5f);
  EXPECT_LT(lowest, 4.97f);
  EXPECT_EQ(ctx.Find("Rig/Camera")->transform()->LocalPosition().z, -10.0f);
}

}  // namespace
