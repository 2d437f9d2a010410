// A computer car's steering through the runtime: forward probes against boxes on the
// cars' layer, the swerve and its bounce between the bounds, the side probes, and the
// pit-lane moves and tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ai/HorizontalCarAIController.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Behaviour.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kPathSpeed = 24.0f;  // sideways the car moves at twice this
constexpr float kReach = 6.0f;       // forward probes; side probes reach 9

// Stands in for the AI car's states: each frame either the driving state's two calls or
// a pit-lane state's steering toward a side and its side probe.
class AiSteeringDriver : public Behaviour {
 public:
  enum class Mode { Cruise, PitLane, Hit };
  HorizontalCarAIController* controller = nullptr;
  Mode mode = Mode::Cruise;
  float direction = 0;
  void Update() override {
    if (!controller) return;
    switch (mode) {
      case Mode::Cruise:
        controller->HandleMovement();
        controller->HandlePhysics();
        break;
      case Mode::PitLane:
        controller->HandleMovement(direction);
        controller->AvoidEnemies(direction);
        break;
      case Mode::Hit:
        controller->HandleMovementNoRotation(direction);
        break;
    }
  }
};

std::string Num(float v) { return std::to_string(v); }

// A box collider on a layer at a position with a size.
std::string Box(const char* name, const char* layer, Vec3 p, Vec3 size) {
  return std::string(R"({"name": ")") + name + R"(", "layer": ")" + layer + R"(", "position": [)" +
         Num(p.x) + "," + Num(p.y) + "," + Num(p.z) +
         R"(], "components": [{"type": "BoxCollider", "_size": [)" + Num(size.x) + "," +
         Num(size.y) + "," + Num(size.z) + "]}]}";
}

// The car root facing +z with its body (on the cars' layer, with its own collider) at
// lateral `x`, the three forward probe origins at the body's front and three side
// origins inside the body; then whatever else the test places.
std::string CarScene(float x, const std::string& others = "", float centreZ = 6.7f) {
  const std::string px = Num(x);
  return R"({"objects": [
    {"name": "Root", "children": [
      {"name": "Body", "layer": "Car", "position": [)" +
         px + R"(, 0, 4.5], "components": [
        {"type": "Rigidbody", "_isKinematic": true, "_useGravity": false},
        {"type": "BoxCollider", "_size": [2, 1.2, 4]}],
       "children": [{"name": "FrontL"}, {"name": "FrontR"}]},
      {"name": "Centre", "position": [)" +
         px + ", 0.5, " + Num(centreZ) + R"(]},
      {"name": "RightEdge", "position": [)" +
         Num(x + 1) + R"(, 0.5, 6.7]},
      {"name": "LeftEdge", "position": [)" +
         Num(x - 1) + R"(, 0.5, 6.7]},
      {"name": "Side0", "position": [)" +
         px + R"(, 0.5, 3.5]},
      {"name": "Side1", "position": [)" +
         px + R"(, 0.5, 4.5]},
      {"name": "Side2", "position": [)" +
         px + R"(, 0.5, 5.5]}
    ]})" +
         (others.empty() ? "" : ", " + others) + "]}";
}

class AiSteeringTest : public ::testing::Test {
 protected:
  AiSteeringTest() { Registry::Global().Component<AiSteeringDriver>("AiSteeringDriver"); }

  // Builds the scene and the controller with the car standing where the scene put it.
  void Build(const std::string& scene) {
    ctx.Load(scene);
    auto t = [&](const char* path) { return ctx.Find(std::string("Root/") + path)->transform(); };
    body = t("Body");
    wheel = t("Body/FrontL");
    controller = std::make_unique<HorizontalCarAIController>(
        body, std::vector<Ref<Transform>>{t("Body/FrontL"), t("Body/FrontR")}, kPathSpeed,
        t("Centre"), t("RightEdge"), t("LeftEdge"), kReach,
        LayerMask::Layer(LayerMask::NameToLayer("Car")), ctx.Find("Root")->transform(),
        std::vector<Ref<Transform>>{t("Side0"), t("Side1"), t("Side2")});
    ctx.Step(1, kDt);  // the colliders enter the physics world
    driver = ctx.Find("Root")->AddComponent<AiSteeringDriver>();
    driver->controller = controller.get();
  }
  void Drive(AiSteeringDriver::Mode mode, float direction = 0) {
    driver->mode = mode;
    driver->direction = direction;
  }
  void PlaceBody(float x) { body->SetLocalPosition(Vec3(x, 0, 4.5f)); }
  float X() const { return body->LocalPosition().x; }
  static float Yaw(const Transform* t) { return WrapAngle180(t->LocalEulerAngles().y); }

  SceneTestContext ctx;
  Transform* body = nullptr;
  Transform* wheel = nullptr;
  AiSteeringDriver* driver = nullptr;
  std::unique_ptr<HorizontalCarAIController> controller;
};

// A wall across the whole road ahead, on the cars' layer: every forward probe sees it.
const std::string kWall = Box("Wall", "Car", {0, 0.5f, 10}, {40, 1.2f, 1});

// ---- forward probes ----

struct SwerveCase {
  const char* name;
  float bodyX;
  float expectedDir;
};
void PrintTo(const SwerveCase& c, std::ostream* os) { *os << c.name; }

class AiSwerveDirectionTest : public AiSteeringTest,
                              public ::testing::WithParamInterface<SwerveCase> {};

TEST_P(AiSwerveDirectionTest, ACarAheadStartsASwerveAwayFromTheSideTheBodyIsOn) {
  const SwerveCase& c = GetParam();
  Build(CarScene(c.bodyX, Box("Ahead", "Car", {c.bodyX, 0.5f, 10}, {2, 1.2f, 4})));
  ctx.Step(1, kDt);
  EXPECT_TRUE(controller->IsBehindCar());
  EXPECT_EQ(controller->DirValue(), c.expectedDir);
  ctx.Step(10, kDt);
  EXPECT_EQ(X() > c.bodyX, c.expectedDir > 0);
}

INSTANTIATE_TEST_SUITE_P(Swerves, AiSwerveDirectionTest,
                         ::testing::Values(SwerveCase{"OnTheCentreLine", 0, 1},
                                           SwerveCase{"NegativeSide", -3, 1},
                                           SwerveCase{"PositiveSide", 3, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoSwerveCase {
  const char* name;
  std::string other;
};
void PrintTo(const NoSwerveCase& c, std::ostream* os) { *os << c.name; }

class AiNoSwerveTest : public AiSteeringTest, public ::testing::WithParamInterface<NoSwerveCase> {};

TEST_P(AiNoSwerveTest, OnlyCarsWithinReachStartASwerve) {
  Build(CarScene(0, GetParam().other));
  ctx.Step(30, kDt);
  EXPECT_FALSE(controller->IsBehindCar());
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    NoSwerve, AiNoSwerveTest,
    ::testing::Values(
        NoSwerveCase{"OtherLayer", Box("Kerb", "Default", {0, 0.5f, 10}, {2, 1.2f, 4})},
        // 7.3 ahead of the probes, beyond their reach of 6
        NoSwerveCase{"BeyondReach", Box("Far", "Car", {0, 0.5f, 16}, {2, 1.2f, 4})},
        NoSwerveCase{"BesideTheProbes", Box("Beside", "Car", {5, 0.5f, 10}, {2, 1.2f, 4})}),
    [](const auto& info) { return std::string(info.param.name); });

struct OwnBodyCase {
  const char* name;
  float centreZ;
  bool swerves;
};
void PrintTo(const OwnBodyCase& c, std::ostream* os) { *os << c.name; }

class AiOwnBodyTest : public AiSteeringTest, public ::testing::WithParamInterface<OwnBodyCase> {};

// A car only on the right edge probe's line: the centre probe is cast first.
TEST_P(AiOwnBodyTest, TheOwnBodyAsFirstHitMasksTheOtherProbes) {
  const OwnBodyCase& c = GetParam();
  Build(CarScene(0, Box("RightOnly", "Car", {1.5f, 0.5f, 10}, {1, 1.2f, 4}), c.centreZ));
  ctx.Step(1, kDt);
  EXPECT_EQ(controller->IsBehindCar(), c.swerves);
}

INSTANTIATE_TEST_SUITE_P(OwnBody, AiOwnBodyTest,
                         ::testing::Values(OwnBodyCase{"CentreProbeBehindTheBody", 1.0f, false},
                                           OwnBodyCase{"CentreProbeAtTheFront", 6.7f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiSteeringTest, ASwerveBouncesBetweenTheBoundsWhileTheWayIsBlocked) {
  Build(CarScene(0, kWall));
  float minX = 0, maxX = 0;
  std::vector<float> directions;
  for (int f = 0; f < 360; ++f) {
    ctx.Step(1, kDt);
    minX = std::min(minX, X());
    maxX = std::max(maxX, X());
    ASSERT_LE(X(), 9.2f);    // a hard stop
    ASSERT_GT(X(), -10.0f);  // a soft one: a short overshoot, then back
    if (directions.empty() || directions.back() != controller->DirValue())
      directions.push_back(controller->DirValue());
  }
  EXPECT_FLOAT_EQ(maxX, 9.2f);
  EXPECT_LE(minX, -9.3f);
  ASSERT_GE(directions.size(), 3u);
  EXPECT_EQ(directions[0], 1.0f);
  EXPECT_EQ(directions[1], -1.0f);
  EXPECT_EQ(directions[2], 1.0f);
  EXPECT_TRUE(controller->IsBehindCar());
}

// Frames of zero length: the steering value stays 0, so the body stays exactly where it
// is placed and only the bound comparisons act.
struct ExactBoundCase {
  const char* name;
  bool wall;
  float entryX;  // where the forward probes first see the wall
  float boundX;  // where the body is put next
  float expectedDir;
};
void PrintTo(const ExactBoundCase& c, std::ostream* os) { *os << c.name; }

class AiExactBoundTest : public AiSteeringTest,
                         public ::testing::WithParamInterface<ExactBoundCase> {};

TEST_P(AiExactBoundTest, ReachingABoundExactlyTurnsTheSwerveOnlyInSwerveMode) {
  const ExactBoundCase& c = GetParam();
  Build(CarScene(c.entryX, c.wall ? kWall : ""));
  ctx.Step(1, 0.0f);
  PlaceBody(c.boundX);
  ctx.Step(1, 0.0f);
  EXPECT_FLOAT_EQ(X(), c.boundX);
  EXPECT_EQ(controller->DirValue(), c.expectedDir);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, AiExactBoundTest,
    ::testing::Values(ExactBoundCase{"NegativeBoundTurnsToPositive", true, 5, -9.3f, 1},
                      ExactBoundCase{"PositiveBoundTurnsToNegative", true, 0, 9.2f, -1},
                      ExactBoundCase{"NegativeBoundOnlyClampsOutsideSwerve", false, 0, -9.3f, 0},
                      ExactBoundCase{"PositiveBoundOnlyClampsOutsideSwerve", false, 0, 9.2f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiSteeringTest, PassedCarEndsTheSwerveAndTheCarHoldsItsNewLane) {
  Build(CarScene(0, kWall));
  ctx.Step(12, kDt);
  ASSERT_TRUE(controller->IsBehindCar());
  ctx.Find("Wall")->SetActive(false);
  ctx.Step(1, kDt);
  EXPECT_FALSE(controller->IsBehindCar());
  ctx.Step(120, kDt);
  const float lane = X();
  EXPECT_GT(lane, 2.0f);
  EXPECT_NEAR(controller->Horizontal(), 0.0f, 1e-3f);
  ctx.Step(60, kDt);
  EXPECT_NEAR(X(), lane, 1e-3f);  // no return to the centre
  EXPECT_NEAR(Yaw(body), 0.0f, 0.05f);
}

TEST_F(AiSteeringTest, ProbeOriginsFollowTheBodySideways) {
  Build(CarScene(0, kWall));
  ctx.Step(20, kDt);
  const float x = X();
  ASSERT_GT(x, 1.0f);
  auto lx = [&](const char* name) {
    return ctx.Find(std::string("Root/") + name)->transform()->LocalPosition();
  };
  EXPECT_FLOAT_EQ(lx("Centre").x, x);
  EXPECT_FLOAT_EQ(lx("RightEdge").x, x + 1);
  EXPECT_FLOAT_EQ(lx("LeftEdge").x, x - 1);
  EXPECT_FLOAT_EQ(lx("Side2").x, x);
  EXPECT_FLOAT_EQ(lx("Centre").z, 6.7f);  // depth and height stay as placed
  EXPECT_FLOAT_EQ(lx("Side0").y, 0.5f);
  EXPECT_FLOAT_EQ(body->LocalPosition().z, 4.5f);
  EXPECT_NEAR(Yaw(wheel), Yaw(body), 1e-3f);
}

// ---- side probes ----

struct SideCase {
  const char* name;
  float direction;
  std::string other;
  bool blocked;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class AiSideProbeTest : public AiSteeringTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(AiSideProbeTest, ACarAlongsideHoldsTheLaneButNotTheYaw) {
  const SideCase& c = GetParam();
  Build(CarScene(-5, c.other));
  Drive(AiSteeringDriver::Mode::PitLane, c.direction);
  ctx.Step(1, kDt);  // the first move uses the previous, clear, side result
  EXPECT_EQ(controller->CarOnSide(), c.blocked);
  const float x = X();
  const float yaw = Yaw(body);
  ctx.Step(10, kDt);
  EXPECT_EQ(X() == x, c.blocked);
  EXPECT_GT(std::fabs(Yaw(body)), std::fabs(yaw));  // it still turns
}

// A box beside the side origins (at the body's x), its near face `gap` away on `side`.
std::string SideBox(const char* layer, float gap, float side, float bodyX = -5) {
  return Box("Beside", layer, {bodyX + side * (gap + 0.5f), 0.5f, 4.5f}, {1, 1.2f, 4});
}

INSTANTIATE_TEST_SUITE_P(
    Sides, AiSideProbeTest,
    ::testing::Values(SideCase{"CarWithinReach", 1, SideBox("Car", 8.5f, 1), true},
                      SideCase{"CarBeyondReach", 1, SideBox("Car", 9.5f, 1), false},
                      SideCase{"OtherLayer", 1, SideBox("Default", 3, 1), false},
                      SideCase{"CarOnTheOtherSide", 1, SideBox("Car", 3, -1), false},
                      SideCase{"CarOnTheProbedSide", -1, SideBox("Car", 3, -1), true},
                      SideCase{"NothingBeside", 1, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiSteeringTest, CruiseSteeringIgnoresTheSideResult) {
  Build(CarScene(0, SideBox("Car", 3, -1, 0) + ", " + kWall));
  controller->AvoidEnemies(-1);
  ASSERT_TRUE(controller->CarOnSide());
  ctx.Step(10, kDt);
  EXPECT_GT(X(), 0.0f);
  controller->StopCarOnSideCheck();
  EXPECT_FALSE(controller->CarOnSide());
}

// ---- the pit lane ----

TEST_F(AiSteeringTest, IntoThePitLaneAndBackOut) {
  Build(CarScene(0));
  controller->SetPistopBound();
  Drive(AiSteeringDriver::Mode::PitLane, -1);
  int frames = 0;
  while (!controller->ArrivedAtPistop() && frames < 300) {
    ctx.Step(1, kDt);
    ++frames;
  }
  EXPECT_LT(X(), -19.3f);
  EXPECT_TRUE(controller->IsInPitStopZone());  // hits are refused in the lane
  // Held at full steering the body rides just past the wide bound, gliding back each frame.
  for (int f = 0; f < 120; ++f) {
    ctx.Step(1, kDt);
    ASSERT_LT(X(), -19.3f);
    ASSERT_GT(X(), -24.0f);
  }
  EXPECT_LT(X(), -22.0f);

  Drive(AiSteeringDriver::Mode::PitLane, 1);
  while (!controller->LeftPitstop() && frames < 600) {
    ctx.Step(1, kDt);
    ++frames;
  }
  EXPECT_GT(X(), -12.3f);
  controller->SetDefaultBound();
  ctx.Step(60, kDt);
  EXPECT_GT(X(), -9.3f);
  EXPECT_FALSE(controller->IsInPitStopZone());
}

TEST_F(AiSteeringTest, PitTestsAreStrict) {
  Build(CarScene(0));
  struct Case {
    float x;
    bool arrived, left;
  } cases[] = {
      {-19.3f, false, false}, {std::nextafter(-19.3f, -30.0f), true, false},
      {-12.3f, false, false}, {-12.29f, false, true},
      {-22.3f, true, false},  {0.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    PlaceBody(c.x);
    EXPECT_EQ(controller->ArrivedAtPistop(), c.arrived);
    EXPECT_EQ(controller->LeftPitstop(), c.left);
  }
}

struct GlideCase {
  const char* name;
  float dt;
  float fraction;
};
void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.name; }

class AiGlideTest : public AiSteeringTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(AiGlideTest, ShrunkBoundGlidesTheBodyBackFromThePitLane) {
  const GlideCase& c = GetParam();
  Build(CarScene(0));
  PlaceBody(-20.0f);
  float gap = -9.3f - X();
  for (int f = 0; f < 3; ++f) {
    ctx.Step(1, c.dt);
    const float newGap = -9.3f - X();
    EXPECT_NEAR(newGap, gap * (1.0f - c.fraction), 1e-4f) << "frame " << f;
    gap = newGap;
  }
}

INSTANTIATE_TEST_SUITE_P(Glides, AiGlideTest,
                         ::testing::Values(GlideCase{"SixtyFps", kDt, 2 * kPathSpeed * 0.5f * kDt},
                                           GlideCase{"LongFrameSnaps", 0.05f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiSteeringTest, TheRightBoundIsAHardStop) {
  Build(CarScene(9.0f));
  Drive(AiSteeringDriver::Mode::Hit, 1);
  for (int f = 0; f < 60; ++f) {
    ctx.Step(1, kDt);
    ASSERT_LE(X(), 9.2f);
  }
  EXPECT_FLOAT_EQ(X(), 9.2f);
  EXPECT_FLOAT_EQ(Yaw(body), 0.0f);  // the hit reaction moves without turning
}

TEST_F(AiSteeringTest, IgnoredRotationInputLeavesBodyAndWheelsAlone) {
  Build(CarScene(0));
  body->SetLocalEulerAngles(Vec3(0, 60, 0));
  controller->SetIgnoreRotationInput(true);
  Drive(AiSteeringDriver::Mode::PitLane, 1);
  ctx.Step(20, kDt);
  EXPECT_GT(X(), 0.5f);
  EXPECT_NEAR(Yaw(body), 60.0f, 1e-3f);
  EXPECT_NEAR(Yaw(wheel), 0.0f, 1e-3f);
}

}  // namespace
