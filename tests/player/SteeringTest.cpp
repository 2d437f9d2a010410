// The player's steering through the runtime: a finger dragging the on-screen control,
// the body moving between its bounds, the smoothing, the yaw and the glide back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Behaviour.h"
#include "player/HorizontalCarPlayerController.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpeed = 27.0f;

// Stands in for the driving state: steers once per frame.
class SteeringDriver : public Behaviour {
 public:
  HorizontalCarPlayerController* controller = nullptr;
  void Update() override {
    if (controller) controller->HandleMovement();
  }
};

// A drag area over the whole screen and a car root with its body and two front wheels.
const char* kScene = R"({"objects": [
  {"name": "Steer", "components": [{"type": "AxisDragControl"}]},
  {"name": "Root", "children": [
    {"name": "Body", "position": [0, 0.7, 4.5], "children": [{"name": "FrontL"}, {"name": "FrontR"}]}
  ]}
]})";

const Vec2 kFingerDown{540, 400};
const Vec2 kFullLeft{200, 400};  // 340 px: past a quarter of the 1080 px screen
const Vec2 kFullRight{880, 400};

float Yaw(const Transform* t) { return WrapAngle180(t->LocalEulerAngles().y); }

class SteeringTest : public ::testing::Test {
 protected:
  SteeringTest() {
    Input::Reset();
    Registry::Global().Component<SteeringDriver>("SteeringDriver");
    ctx.Load(kScene);
    body = ctx.Find("Root/Body")->transform();
    wheelL = ctx.Find("Root/Body/FrontL")->transform();
    wheelR = ctx.Find("Root/Body/FrontR")->transform();
    steering = std::make_unique<HorizontalCarPlayerController>(
        body, std::vector<Ref<Transform>>{wheelL, wheelR}, kSpeed);
    ctx.Step(1, kDt);  // awake and start the scene before the driver steers
    ctx.Find("Root")->AddComponent<SteeringDriver>()->controller = steering.get();
  }
  ~SteeringTest() override { Input::Reset(); }

  // As if steered there.
  void PlaceBody(float x) { steering->PlaceBodySideways(x); }
  // Puts the finger down on the next frame and drags it to `to` on the one after.
  void HoldDrag(Vec2 to) {
    script.PressFinger(0, 1, kFingerDown).MoveFinger(1, 1, to).Start();
    ctx.Step(1, kDt);  // the press: no deflection yet
  }
  float X() const { return body->LocalPosition().x; }

  SceneTestContext ctx;
  ScriptedInput script;
  Transform* body = nullptr;
  Transform* wheelL = nullptr;
  Transform* wheelR = nullptr;
  std::unique_ptr<HorizontalCarPlayerController> steering;
};

TEST_F(SteeringTest, FullLeftFromTheCentreEasesInStopsAtTheBoundAndYaws) {
  HoldDrag(kFullLeft);
  EXPECT_FLOAT_EQ(steering->Horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(body->LocalPosition().y, 0.0f);  // the height is reset on every step

  ctx.Step(1, kDt);
  ASSERT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(steering->Horizontal(), -5.0f * kDt);  // rate 5 per second
  EXPECT_NEAR(X(), -5.0f * kDt * kSpeed * kDt, 1e-6f);

  float previous = steering->Horizontal();
  for (int f = 0; f < 120; ++f) {
    ctx.Step(1, kDt);
    const float h = steering->Horizontal();
    // Each frame closes 5/60 of the gap to full deflection.
    EXPECT_NEAR(h - previous, (-1.0f - previous) * 5.0f * kDt, 1e-6f);
    EXPECT_GE(X(), -9.3f);
    previous = h;
  }
  EXPECT_FLOAT_EQ(X(), -9.3f);
  EXPECT_NEAR(steering->Horizontal(), -1.0f, 1e-4f);
  EXPECT_NEAR(Yaw(body), -25.0f, 0.01f);
  EXPECT_NEAR(Yaw(wheelL), Yaw(body), 1e-3f);
  EXPECT_NEAR(Yaw(wheelR), Yaw(body), 1e-3f);
}

struct BoundCase {
  const char* name;
  float startX;
  bool pitBound;
  Vec2 dragTo;
  float expectedX;
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class SteeringBoundTest : public SteeringTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(SteeringBoundTest, HeldDeflectionEndsAtTheBound) {
  const BoundCase& c = GetParam();
  PlaceBody(c.startX);
  if (c.pitBound) steering->SetPistopBound();
  HoldDrag(c.dragTo);
  ctx.Step(150, kDt);
  EXPECT_FLOAT_EQ(X(), c.expectedX);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, SteeringBoundTest,
    ::testing::Values(BoundCase{"RoadLeft", 0, false, kFullLeft, -9.3f},
                      BoundCase{"RoadRight", 0, false, kFullRight, 9.2f},
                      BoundCase{"PitLaneLeft", 0, true, kFullLeft, -19.3f},
                      BoundCase{"PitBoundLeavesTheRightAlone", 0, true, kFullRight, 9.2f},
                      BoundCase{"BackFromTheRightEdge", 9.2f, false, kFullLeft, -9.3f},
                      BoundCase{"BackFromThePitLane", -19.3f, false, kFullRight, 9.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteeringTest, BeyondTheRightBoundPushingOnIsPutBackAtOnce) {
  HoldDrag(kFullRight);
  PlaceBody(9.5f);
  ctx.Step(1, kDt);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(steering->Horizontal(), 0.0f);  // the input was zeroed
  EXPECT_FLOAT_EQ(X(), 9.2f);
}

TEST_F(SteeringTest, BeyondTheLeftBoundPushingOnIsIgnoredAndTheCarGlidesBack) {
  HoldDrag(kFullLeft);
  PlaceBody(-15.0f);
  ctx.Step(1, kDt);
  EXPECT_FLOAT_EQ(steering->Horizontal(), 0.0f);
  EXPECT_GT(X(), -15.0f);
  EXPECT_LT(X(), -9.3f);
}

struct PitDistanceCase {
  float x;
  bool pitBound;
  bool expected;
};

TEST_F(SteeringTest, PitDistanceIsWithinOneUnitOfThePitBound) {
  const PitDistanceCase cases[] = {
      {-18.0f, true, false}, {-18.5f, true, true},  {-19.3f, true, true},
      {-9.3f, true, false},  {-18.5f, false, true}, {0.0f, false, false},
  };
  for (const PitDistanceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " pit bound " << c.pitBound);
    if (c.pitBound) {
      steering->SetPistopBound();
    } else {
      steering->SetDefaultBound();
    }
    PlaceBody(c.x);
    EXPECT_EQ(steering->IsInPitstopDistance(), c.expected);
  }
}

// A push (a hit's physics) moves the body on the road but never into the pit lane, even
// with the lane open: only the steering takes it there, and no push carries it further.
TEST_F(SteeringTest, APushNeverCarriesTheBodyIntoThePitLane) {
  steering->SetPistopBound();
  const struct {
    float steeredTo, pushedTo, expected;
  } cases[] = {
      {-8.0f, -16.0f, -9.3f}, {-15.0f, -19.0f, -15.0f}, {5.0f, 14.0f, 9.2f}, {-3.0f, 4.0f, 4.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pushedTo);
    PlaceBody(c.steeredTo);
    body->SetLocalPosition(Vec3(c.pushedTo, 0, 4.5f));
    ctx.Step(1, kDt);  // no finger
    EXPECT_NEAR(X(), c.expected, 1e-4f);
  }
}

TEST_F(SteeringTest, PitBoundSetAtMinusEighteenDoesNotClamp) {
  steering->SetPistopBound();
  PlaceBody(-18.0f);
  ctx.Step(5, kDt);  // no finger: nothing moves
  EXPECT_FLOAT_EQ(X(), -18.0f);
}

struct GlideCase {
  const char* name;
  float dt;
  float fraction;  // of the remaining gap covered per frame
};
void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.name; }

class SteeringGlideTest : public SteeringTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(SteeringGlideTest, WithdrawnPitBoundGlidesTheBodyBack) {
  const GlideCase& c = GetParam();
  steering->SetPistopBound();
  PlaceBody(-15.0f);
  steering->SetDefaultBound();
  float gap = -9.3f - X();
  for (int f = 0; f < 3; ++f) {
    ctx.Step(1, c.dt);
    const float newGap = -9.3f - X();
    EXPECT_NEAR(newGap, gap * (1.0f - c.fraction), 1e-4f) << "frame " << f;
    gap = newGap;
  }
}

INSTANTIATE_TEST_SUITE_P(Glides, SteeringGlideTest,
                         ::testing::Values(GlideCase{"SixtyFps", kDt, kSpeed * 0.5f * kDt},
                                           GlideCase{"LongFrameSnaps", 0.1f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the finger lifted or the input locked, whatever the axis still reports is ignored.
struct NoInputCase {
  const char* name;
  bool lift;  // else lock
};
void PrintTo(const NoInputCase& c, std::ostream* os) { *os << c.name; }

class SteeringNoInputTest : public SteeringTest,
                            public ::testing::WithParamInterface<NoInputCase> {};

TEST_P(SteeringNoInputTest, TheCarStraightensAndStaysWhereItIs) {
  HoldDrag(kFullLeft);
  ctx.Step(120, kDt);
  ASSERT_FLOAT_EQ(X(), -9.3f);
  if (GetParam().lift) {
    script.Stop();
    Input::FeedTouch(1, TouchPhase::Ended, kFullLeft);
  } else {
    steering->LockInput();
  }
  Input::SetAxis("Horizontal", -1.0f);
  ctx.Step(1, kDt);  // a finger that leaves still counts in the frame it ends
  float previous = steering->Horizontal();
  for (int f = 0; f < 180; ++f) {
    ctx.Step(1, kDt);
    ASSERT_LT(steering->Horizontal(), 0.0f);
    EXPECT_GT(steering->Horizontal(), previous);  // decays toward straight
    EXPECT_FLOAT_EQ(X(), -9.3f);                  // nothing re-centres it
    previous = steering->Horizontal();
  }
  EXPECT_NEAR(Yaw(body), 0.0f, 0.01f);
  EXPECT_NEAR(Yaw(wheelL), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(NoInput, SteeringNoInputTest,
                         ::testing::Values(NoInputCase{"FingerLifted", true},
                                           NoInputCase{"InputLocked", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteeringTest, MidRoadReleaseSettlesWithoutReCentring) {
  HoldDrag(kFullLeft);
  ctx.Step(10, kDt);
  script.Stop();
  Input::FeedTouch(1, TouchPhase::Ended, kFullLeft);
  ctx.Step(180, kDt);
  const float settled = X();
  EXPECT_LT(settled, -1.0f);
  ctx.Step(120, kDt);
  EXPECT_NEAR(X(), settled, 1e-4f);
}

TEST_F(SteeringTest, UnlockedInputSteersAgain) {
  steering->LockInput();
  HoldDrag(kFullRight);
  ctx.Step(10, kDt);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  steering->UnlockInput();
  ctx.Step(10, kDt);
  EXPECT_GT(X(), 0.0f);
}

TEST_F(SteeringTest, IgnoredRotationInputMovesButKeepsTheRotation) {
  body->SetLocalEulerAngles(Vec3(0, 40, 0));
  wheelL->SetLocalEulerAngles(Vec3(0, -10, 0));
  steering->SetIgnoreRotationInput(true);
  HoldDrag(kFullRight);
  ctx.Step(30, kDt);
  EXPECT_GT(X(), 1.0f);
  EXPECT_NEAR(Yaw(body), 40.0f, 1e-3f);
  EXPECT_NEAR(Yaw(wheelL), -10.0f, 1e-3f);
  EXPECT_NEAR(Yaw(wheelR), 0.0f, 1e-3f);
}

TEST_F(SteeringTest, InputPressedByFingerOrMouseButton) {
  EXPECT_FALSE(steering->InputPressed());
  script.PressFinger(0, 1, kFingerDown).ReleaseFinger(2, 1, kFingerDown);
  script.PressMouse(4, kFingerDown).ReleaseMouse(5, kFingerDown).Start();
  const bool expected[] = {true, true, true, false, true, false};
  for (size_t f = 0; f < std::size(expected); ++f) {
    ctx.Step(1, kDt);
    EXPECT_EQ(steering->InputPressed(), expected[f]) << "frame " << f;
  }
}

}  // namespace
