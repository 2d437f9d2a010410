// The car states every race car shares, driven by a state machine frame by frame: what
// each does on entry, each tick and on exit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/HorizontalCarAIController.h"
#include "core/IHitCar.h"
#include "core/IInputController.h"
#include "core/StateMachine.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplinePath.h"
#include "player/CameraTargetController.h"
#include "player/FollowLerp.h"
#include "race/GoFromPitstopState.h"
#include "race/MoveOnTrackState.h"
#include "race/PathFollowerController.h"
#include "race/RotateToForwardState.h"
#include "race/StopState.h"
#include "support/SceneTestContext.h"

namespace {

// Runs the race states through one StateMachine and checks speed, path distance, body angle and
// camera after chosen frames. The fixture loads a scene, builds a path follower and a recording
// controller, and hangs a driver on the car so that every later ctx.Step also ticks the machine.
// Tests put the body, follower and camera in the wanted condition before SetState, because entry
// acts on what it finds. Transitions are then fired through flags or the state's own results. The
// pit lane tests add a steering AI and a Rigidbody on top of the same fixture.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kDefaultSpeed = 20.0f;

// Ticks a car's machine once per frame, as the car does.
class MachineDriver : public Behaviour {
 public:
  // Borrowed from the fixture and assigned just after AddComponent; while it is null, Update does
  // nothing.
  StateMachine* machine = nullptr;
  void Update() override {
    if (machine) machine->Tick();
  }
};

// A steering controller that records its calls and where the car was on the path.
class RecordingController final : public IInputController {
 public:
  // Keeps only a pointer, so the follower has to outlive this controller. The fixture ensures that
  // by declaring the follower first.
  explicit RecordingController(const PathFollowerController* follower) : _follower(follower) {}
  bool IgnoreRotationInput() const override { return _ignore; }
  void SetIgnoreRotationInput(bool ignore) override { _ignore = ignore; }
  void HandleMovement() override { Note("move"); }
  void HandlePhysics() override { Note("physics"); }
  void RotateModel(Vec3) override {}
  std::vector<std::string> calls;
  std::vector<float> pointsAtCall;

 private:
  // Samples the path distance at the moment of the call, so a test can compare where the car was
  // when it was steered with where it is after the frame.
  void Note(const char* what) {
    calls.push_back(what);
    pointsAtCall.push_back(_follower->GetPointOnPath());
  }
  const PathFollowerController* _follower;
  bool _ignore = false;
};

class CountingHitCar final : public IHitCar {
 public:
  void GetHit(Vec3) override {}
  // Counted rather than flagged, so a second release of the same hit would show up as 2.
  void GetUnhit() override { ++unhits; }
  bool IsHit() const override { return false; }
  int unhits = 0;
};

// A closed loop with a long straight through the origin along +z; the car root, its
// body, the camera target and the chase camera.
const char* kScene = R"({"objects": [
  {"name": "Path", "components": [{"type": "SplinePath", "_points":
     [[0,0,-300],[0,0,0],[0,0,300],[400,0,300],[400,0,-300]]}]},
  {"name": "Car", "children": [
    {"name": "Body", "layer": "Car", "position": [0, 0, 4.5], "components": [
      {"type": "Rigidbody", "_useGravity": false},
      {"type": "BoxCollider", "_size": [2, 1.2, 4]}]},
    {"name": "CamTarget", "position": [0, 6, -5.45]},
    {"name": "Centre", "position": [0, 0.5, 6.7]},
    {"name": "RightEdge", "position": [1, 0.5, 6.7]},
    {"name": "LeftEdge", "position": [-1, 0.5, 6.7]},
    {"name": "Side0", "position": [0, 0.5, 3.5]},
    {"name": "Side1", "position": [0, 0.5, 4.5]},
    {"name": "Side2", "position": [0, 0.5, 5.5]}
  ]},
  {"name": "Camera", "components": [{"type": "FollowLerp", "_target": "Car/CamTarget",
     "_carRoot": "Car"}]}
]})";

class CarStatesTest : public ::testing::Test {
 protected:
  CarStatesTest() {
    Registry::Global().Component<MachineDriver>("MachineDriver");
    ctx.Load(kScene);
    // The follower moves the root along the path, while steering and hits act on the body in the
    // root's local space. The two transforms are therefore checked separately.
    root = ctx.Find("Car")->transform();
    body = ctx.Find("Car/Body")->transform();
    follower = std::make_unique<PathFollowerController>(ctx.Get<SplinePath>("Path"), root,
                                                        kDefaultSpeed, 400.0f);
    controller = std::make_unique<RecordingController>(follower.get());
    // One frame runs before the driver exists, so the scene gets its first step without the
    // machine being ticked.
    ctx.Step(1, kDt);
    ctx.Find("Car")->AddComponent<MachineDriver>()->machine = &machine;
  }
  // Cruising at the default speed, as a car is before most states.
  void Cruise() {
    // Ticks the follower by hand, with no state involved, and really moves the car along the path.
    // The loop asks for exact equality, which the follower can reach because it takes a target
    // outright once it is close enough. Later expectations can then start from exactly 20.
    follower->GainDefaultSpeed();
    while (!follower->IsSetSpeedGained() || follower->Speed() != kDefaultSpeed) follower->Tick();
  }
  // Unsigned: a body yawed by -170 degrees reads as 170, so left and right turns look the same
  // here.
  float Angle() const { return RotateToForwardState::TurnAngle(body->LocalRotation()); }

  // Declared before the follower, which holds this scene's path and car root, so the scene is
  // destroyed after it.
  SceneTestContext ctx;
  Transform* root = nullptr;
  Transform* body = nullptr;
  std::unique_ptr<PathFollowerController> follower;
  std::unique_ptr<RecordingController> controller;
  StateMachine machine;
};

// ---- driving ----

TEST_F(CarStatesTest, DrivingEasesToTheDefaultSpeedAndSteersBeforeTheCarMoves) {
  // Set to true first, so the check after SetState proves that entry itself clears the flag,
  // before any frame has run.
  controller->SetIgnoreRotationInput(true);
  MoveOnTrackState move(controller.get(), follower.get());
  machine.SetState(&move);
  EXPECT_FALSE(controller->IgnoreRotationInput());
  const float start = follower->GetPointOnPath();
  ctx.Step(1, kDt);
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"move", "physics"}));
  EXPECT_EQ(controller->pointsAtCall, (std::vector<float>{start, start}));
  EXPECT_FLOAT_EQ(follower->Speed(), kDefaultSpeed * 2.0f * kDt);  // rate 2
  // The follower moves by the speed it had before the tick. The first frame therefore covers no
  // distance and only raises the speed to 20 * 2 / 60 = 0.667; this second frame is the first to
  // move the car.
  ctx.Step(1, kDt);
  EXPECT_GT(follower->GetPointOnPath(), start);
  EXPECT_EQ(controller->calls.size(), 4u);
}

// ---- stopping ----

TEST_F(CarStatesTest, StoppingAtFullSpeedRollsToAHaltOnThePath) {
  Cruise();
  MoveOnTrackState move(controller.get(), follower.get());
  StopState stop(follower.get());
  bool stopNow = false;
  // The condition captures stopNow by reference, so the test chooses the exact frame of the switch
  // by setting the flag before a step.
  machine.AddTransition(&move, &stop, [&] { return stopNow; });
  machine.SetState(&move);
  ctx.Step(1, kDt);
  stopNow = true;
  const float before = follower->GetPointOnPath();
  ctx.Step(1, kDt);
  // Entry ticks the follower once and the machine ticks the new state again: two steps,
  // the second at the speed eased once at rate 3.
  const float eased = Lerp(kDefaultSpeed, 0.0f, 3.0f * kDt);
  // With numbers: eased is 20 * (1 - 3/60) = 19, so the two steps cover (20 + 19) / 60 = 0.65
  // units and leave the speed at 19 * 0.95 = 18.05.
  EXPECT_NEAR(follower->GetPointOnPath() - before, (kDefaultSpeed + eased) * kDt, 1e-3f);
  EXPECT_NEAR(follower->Speed(), Lerp(eased, 0.0f, 3.0f * kDt), 1e-4f);

  // Easing alone would leave a tiny remainder after 300 frames. Exact zero needs the follower to
  // settle on its target, and without that the car would creep on during the ten further frames.
  ctx.Step(300, kDt);
  EXPECT_EQ(follower->Speed(), 0.0f);
  const float halted = follower->GetPointOnPath();
  ctx.Step(10, kDt);
  EXPECT_EQ(follower->GetPointOnPath(), halted);
  const SplinePath* path = ctx.Get<SplinePath>("Path");
  EXPECT_LT(Distance(root->Position(), path->PositionAtDistance(halted)), 1e-3f);
}

// ---- turning back after a hit ----

TEST_F(CarStatesTest, TurnAngleOfStraightAndTurnedBodies) {
  // The expected value is the size of the whole rotation, not a signed yaw: -170 about y gives
  // 170, and a 30 degree pitch about x counts as 30.
  struct Case {
    Quat q;
    float expected;
  } cases[] = {
      {QuatIdentity(), 0.0f},
      {Quat(-1, 0, 0, 0), 0.0f},  // the same rotation, negated
      {AngleAxis(90, Vec3(0, 1, 0)), 90.0f},
      {AngleAxis(-170, Vec3(0, 1, 0)), 170.0f},
      {AngleAxis(30, Vec3(1, 0, 0)), 30.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(RotateToForwardState::TurnAngle(c.q), c.expected, 1e-3f);
}

// One starting yaw and whether entry should brake the car for it. The limit of 115 degrees is
// inclusive: 114.9 keeps driving, 115 stops, and -170 stops because it measures as 170.
struct EntryCase {
  const char* name;
  float yaw;
  bool stops;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class TurnBackEntryTest : public CarStatesTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TurnBackEntryTest, TurnedTooFarStopsTheCarQuickly) {
  const EntryCase& c = GetParam();
  Cruise();
  CountingHitCar car;
  RotateToForwardState turn(&car, body, follower.get(), controller.get(), 2.0f, nullptr, nullptr);
  // The body must be turned before SetState, since entry decides from the current angle whether to
  // stop.
  body->SetLocalRotation(AngleAxis(c.yaw, Vec3(0, 1, 0)));
  machine.SetState(&turn);
  EXPECT_EQ(turn.IsCarStopped(), c.stops);
  ctx.Step(1, kDt);
  // Rate 10 for the quick stop; otherwise the car keeps its speed while turning.
  EXPECT_FLOAT_EQ(follower->Speed(),
                  c.stops ? Lerp(kDefaultSpeed, 0.0f, 10.0f * kDt) : kDefaultSpeed);
  // The turn steers the car but leaves out HandlePhysics, unlike the driving state, which calls
  // both in each tick.
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"move"}));
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnBackEntryTest,
                         ::testing::Values(EntryCase{"Straight", 0, false},
                                           EntryCase{"Just114_9", 114.9f, false},
                                           EntryCase{"Exactly115", 115, true},
                                           EntryCase{"Backwards", -170, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarStatesTest, AStoppedCarDrivesOffOnceWithinNinetyDegrees) {
  Cruise();
  CountingHitCar car;
  RotateToForwardState turn(&car, body, follower.get(), controller.get(), 1.0f, nullptr, nullptr);
  body->SetLocalRotation(AngleAxis(150, Vec3(0, 1, 0)));
  machine.SetState(&turn);
  ASSERT_TRUE(turn.IsCarStopped());
  int frames = 0;
  // The cap of 600 frames keeps a turn that never narrows from hanging the test; the assertion
  // after the loop then reports it.
  while (Angle() >= 90.0f && frames < 600) {
    const float before = follower->Speed();
    ctx.Step(1, kDt);
    ++frames;
    if (Angle() >= 90.0f) {
      // Less-or-equal, because a car that has already reached zero keeps the same speed from frame
      // to frame.
      ASSERT_LE(follower->Speed(), before);  // still stopping
    } else {
      // The first tick within 90 degrees asks for the default speed again, at rate 2.
      EXPECT_FLOAT_EQ(follower->Speed(), Lerp(before, kDefaultSpeed, 2.0f * kDt));
    }
  }
  ASSERT_LT(frames, 600);
  // Compared exactly: one step from zero gives 20 * 2 / 60 = 0.667, and any speed left over from
  // braking would make it higher.
  EXPECT_EQ(follower->Speed(), Lerp(0.0f, kDefaultSpeed, 2.0f * kDt));  // it had stopped
  EXPECT_FALSE(turn.IsRotationFinished());
  const float before = follower->Speed();
  ctx.Step(1, kDt);
  // The second step goes on from the first, 0.667 to about 1.311, so later ticks keep easing
  // toward the default speed while the turn is still unfinished.
  EXPECT_FLOAT_EQ(follower->Speed(), Lerp(before, kDefaultSpeed, 2.0f * kDt));
}

TEST_F(CarStatesTest, TheTurnSnapsStraightBelowOneDegree) {
  CountingHitCar car;
  RotateToForwardState turn(&car, body, follower.get(), controller.get(), 27.0f, nullptr, nullptr);
  body->SetLocalRotation(AngleAxis(40, Vec3(0, 1, 0)));
  machine.SetState(&turn);
  float previous = Angle();
  int frames = 0;
  while (!turn.IsRotationFinished() && frames < 600) {
    ctx.Step(1, kDt);
    ++frames;
    // Until the finish is reported the angle must shrink every frame and stay at 1 degree or more.
    // An unfinished turn below that would mean the snap came late.
    if (!turn.IsRotationFinished()) {
      EXPECT_GE(Angle(), 1.0f);
      EXPECT_LT(Angle(), previous);
      previous = Angle();
    }
  }
  ASSERT_TRUE(turn.IsRotationFinished());
  // Exact equality, since the last step sets the identity rotation instead of easing ever closer
  // to it.
  EXPECT_EQ(body->LocalRotation(), QuatIdentity());
  EXPECT_EQ(static_cast<int>(controller->calls.size()), frames);  // steered every tick
}

// A car whose transition waits for the turn to finish.
struct ExitCase {
  const char* name;
  float yaw;
  bool waitForTurn;  // else the car leaves on the first tick
  // When false, both the camera and its target controller are passed as null, and the state has to
  // run without them.
  bool camera;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class TurnBackExitTest : public CarStatesTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(TurnBackExitTest, LeavingReleasesTheHitAndTheCamera) {
  const ExitCase& c = GetParam();
  Cruise();
  CountingHitCar car;
  FollowLerp* camera = ctx.Get<FollowLerp>("Camera");
  Transform* camTarget = ctx.Find("Car/CamTarget")->transform();
  CameraTargetController target(follower.get(), camTarget, nullptr);
  RotateToForwardState turn(&car, body, follower.get(), controller.get(), 27.0f,
                            c.camera ? camera : nullptr, c.camera ? &target : nullptr);
  MoveOnTrackState move(controller.get(), follower.get());
  bool leave = false;
  machine.AddTransition(&turn, &move,
                        [&] { return c.waitForTurn ? turn.IsRotationFinished() : leave; });
  // Puts the camera in the condition that the exit is meant to undo. With no camera handed to the
  // state, the flag must still be true at the end.
  camera->SetIgnoreCarRotation(true);
  body->SetLocalRotation(AngleAxis(c.yaw, Vec3(0, 1, 0)));
  machine.SetState(&turn);
  // Entry brings the camera target back from its hit distance.
  EXPECT_FLOAT_EQ(camTarget->LocalPosition().z, c.camera ? -0.45f : -5.45f);
  // The machine checks transitions before it ticks the state. A turn that finishes during this
  // tick is therefore noticed only on the next one, and the state is still current here even for a
  // straight body.
  ctx.Step(1, kDt);
  EXPECT_EQ(machine.CurrentState(), &turn);
  if (c.waitForTurn) {
    EXPECT_TRUE(turn.IsRotationFinished());
  } else {
    EXPECT_FALSE(turn.IsRotationFinished());
    leave = true;
  }
  // Still zero even when the turn has finished: the hit is released by leaving the state, not by
  // completing the rotation.
  EXPECT_EQ(car.unhits, 0);
  ctx.Step(1, kDt);
  EXPECT_EQ(machine.CurrentState(), &move);
  EXPECT_EQ(car.unhits, 1);
  // Exit clears both flags, so the same state object can be entered again without old results. The
  // 150 degree case covers the stopped flag, as that car was braked on entry.
  EXPECT_FALSE(turn.IsRotationFinished());
  EXPECT_FALSE(turn.IsCarStopped());
  EXPECT_EQ(camera->IgnoreCarRotation(), !c.camera);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, TurnBackExitTest,
    ::testing::Values(ExitCase{"StraightOnEntryLeavesOnTheNextTick", 0, true, true},
                      ExitCase{"BeforeTheTurnIsOver", 60, false, true},
                      ExitCase{"StoppedCarBeforeTheTurnIsOver", 150, false, true},
                      ExitCase{"ComputerCarWithoutCamera", 60, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- leaving the pit lane ----

class GoFromPitstopTest : public CarStatesTest {
 protected:
  GoFromPitstopTest() {
    auto t = [&](const char* path) { return ctx.Find(std::string("Car/") + path)->transform(); };
    body->SetLocalPosition(Vec3(-20, 0, 4.5f));
    // These probes are children of the car root, not of the body, so moving the body into the lane
    // does not carry them along. Each one is shifted to x = -20 and keeps its own height and z.
    for (const char* name : {"Centre", "Side0", "Side1", "Side2"}) {
      Vec3 p = t(name)->LocalPosition();
      t(name)->SetLocalPosition(Vec3(-20, p.y, p.z));
    }
    ai = std::make_unique<HorizontalCarAIController>(
        body, std::vector<Ref<Transform>>{}, kDefaultSpeed, t("Centre"), t("RightEdge"),
        t("LeftEdge"), 6.0f, LayerMask::Layer(LayerMask::NameToLayer("Car")), root,
        std::vector<Ref<Transform>>{t("Side0"), t("Side1"), t("Side2")});
    ai->SetPistopBound();
    rb = ctx.Get<Rigidbody>("Car/Body");
  }
  std::unique_ptr<HorizontalCarAIController> ai;
  Rigidbody* rb = nullptr;
};

TEST_F(GoFromPitstopTest, LeavesAtHalfTheDefaultSpeedAndRestoresItOnExit) {
  std::vector<float> reported;
  auto sub = follower->DefaultSpeedChanged.Subscribe([&](float s) { reported.push_back(s); });
  follower->SetSpeedToGain(4.0f, 2.0f);  // what the car was easing toward in its box
  GoFromPitstopState leave(ai.get(), follower.get(), rb);
  machine.SetState(&leave);
  EXPECT_TRUE(rb->IsKinematic());
  EXPECT_EQ(rb->Constraints(), RigidbodyConstraints::FreezeRotation);
  // Entry reports the halved default once, 20 / 2 = 10. Lowering the default does not change the
  // speed being eased toward, which is why the car still settles at 4 below.
  EXPECT_EQ(reported, (std::vector<float>{kDefaultSpeed / 2}));
  ctx.Step(300, kDt);
  EXPECT_FLOAT_EQ(follower->Speed(), 4.0f);  // the target was left alone
  EXPECT_TRUE(leave.LeftPitstop());

  // Tells a remembered value from a computed one: doubling the current default on exit would give
  // 6, while the test expects the 20 held before entry.
  follower->SetDefaultSpeed(3.0f);  // something changes it meanwhile
  MoveOnTrackState move(controller.get(), follower.get());
  machine.SetState(&move);
  EXPECT_FALSE(rb->IsKinematic());
  // After the exit the body is dynamic again, free only to slide along x and to yaw about y.
  EXPECT_EQ(rb->Constraints(),
            RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ |
                RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  EXPECT_FLOAT_EQ(follower->CurrentDefaultSpeed(), kDefaultSpeed);
}

TEST_F(GoFromPitstopTest, SteersOutOfTheLaneUntilPastMinusTwelvePointThree) {
  follower->GainDefaultSpeed();
  GoFromPitstopState leave(ai.get(), follower.get(), rb);
  machine.SetState(&leave);
  float previous = body->LocalPosition().x;
  int frames = 0;
  while (!leave.LeftPitstop() && frames < 600) {
    ctx.Step(1, kDt);
    ++frames;
    // The body may pause on its way from x = -20 but must never move back into the lane.
    EXPECT_GE(body->LocalPosition().x, previous);
    previous = body->LocalPosition().x;
  }
  ASSERT_TRUE(leave.LeftPitstop());
  EXPECT_GT(body->LocalPosition().x, -12.3f);
  // The loop ends on the first frame that reports the exit, so this upper bound shows that the
  // report comes within 1.3 units of the limit.
  EXPECT_LT(body->LocalPosition().x, -11.0f);
}

TEST_F(GoFromPitstopTest, ACarAlongsideOnTheRoadSideHoldsTheLeavingCarInTheLane) {
  follower->SetSpeedToGain(5.0f, 2.0f);
  GoFromPitstopState leave(ai.get(), follower.get(), rb);
  machine.SetState(&leave);
  ctx.Step(1, kDt);
  // A long car on the road side, three units off the body's right, parallel to the root.
  const Vec3 p = root->TransformPoint(Vec3(body->LocalPosition().x + 3.5f, 0.5f, 4.5f));
  // The box is loaded as a root object, so its place and rotation are worked out in world space
  // from the car root. From a body near x = -20 its centre lies near -16.5 and its near face near
  // -17. Its length of 60 keeps it alongside while the car rolls on.
  const Quat q = root->Rotation();
  ctx.Load(R"({"objects": [{"name": "Alongside", "layer": "Car", "position": [)" +
           std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
           R"(], "rotation": [)" + std::to_string(q.x) + "," + std::to_string(q.y) + "," +
           std::to_string(q.z) + "," + std::to_string(q.w) +
           R"(], "components": [{"type": "BoxCollider", "_size": [1, 1.2, 60]}]}]})");
  ctx.Step(2, kDt);  // the box enters the world; the side probe sees it
  ASSERT_TRUE(ai->CarOnSide());
  // Read only after the probe has seen the box, because the car may still steer during the frames
  // before that.
  const float x = body->LocalPosition().x;
  const float point = follower->GetPointOnPath();
  ctx.Step(30, kDt);
  EXPECT_EQ(body->LocalPosition().x, x);
  // The car is held sideways only and keeps rolling along the path. Thirty frames at 5 units a
  // second would cover 2.5, but the follower is still easing up from rest, hence the lower bound
  // of 1.
  EXPECT_GT(follower->GetPointOnPath(), point + 1.0f);
  EXPECT_FALSE(leave.LeftPitstop());
}

}  // namespace
