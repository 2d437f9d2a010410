// The player's car through the runtime: placement and body, the transition table (hits,
// the pit lane, the hand-over and the return, the finish), the hit reaction and the
// camera target.
#include "player/CarPlayer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "player/CameraTargetController.h"
#include "player/CarHitDetector.h"
#include "player/FollowLerp.h"
#include "player/GoToPitstopState.h"
#include "player/HitFlasher.h"
#include "player/PlayerCarScene.h"
#include "player/PlayerHitState.h"
#include "player/RivalCar.h"
#include "progress/CarSkinManager.h"
#include "race/FinishLine.h"
#include "race/MoveOnTrackState.h"
#include "race/PlaceTracker.h"
#include "race/RotateToForwardState.h"
#include "race/StopState.h"

namespace {

std::vector<std::string>& LogLines() {
  static std::vector<std::string> lines;
  return lines;
}

std::string TestName(std::string n) {
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

class CarPlayerTest : public PlayerCarTest {
 protected:
  CarPlayerTest() {
    LogLines().clear();
    Debug::SetSink([](LogLevel, const std::string& m) { LogLines().push_back(m); });
  }
  ~CarPlayerTest() override { Debug::SetSink(nullptr); }

  int PitStopLoads() const {
    int n = 0;
    for (const auto& l : LogLines())
      if (l.find("pit stop") != std::string::npos) ++n;
    return n;
  }
  float TargetZ() const { return ctx.Find("Car/CamTarget")->transform()->LocalPosition().z; }
  // Drives for half a second, then wears the car and steers it to the pit lane's edge.
  void ApproachPitLane() {
    Start();
    Frames(30);
    Wear();
    IntoPitLane();
  }
};

// ---------------------------------------------------------------- placement and body

TEST_F(CarPlayerTest, TheSpawnerPutsTheCarOnTheCentreLineWaitingInStop) {
  Build();
  EXPECT_TRUE(ctx.Find("Car")->ActiveInHierarchy());
  EXPECT_TRUE(In<StopState>());
  EXPECT_EQ(car->GetPointOnPath(), 50.0f);
  // The slot's sideways 3 is not used.
  EXPECT_EQ(body->LocalPosition(), Vec3(0, 0.5f, 4.5f));
  EXPECT_EQ(car->Speed(), kCarSpeed);
  EXPECT_EQ(health->MaxTankCapacity(), 1000.0f);
  Frames(60);
  EXPECT_TRUE(In<StopState>());  // until the lights release it
  EXPECT_EQ(car->GetPointOnPath(), 50.0f);
}

struct BodyCase {
  const char* name;
  const char* skins;  // the catalogue's list, or none
  const char* model;  // the model the car wears
  std::vector<std::string> wheels;
  const char* skin;  // the body record it keeps
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class CarBodyTest : public CarPlayerTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(CarBodyTest, PutsOnTheCataloguesBodyOrKeepsItsOwn) {
  const BodyCase& c = GetParam();
  CarSceneOptions options;
  options.skins = c.skins;
  Build(options);
  ASSERT_NE(car->CarModel(), nullptr);
  EXPECT_EQ(car->CarModel()->Name(), c.model);
  EXPECT_TRUE(car->CarModel()->ActiveSelf());
  EXPECT_EQ(car->CarModel()->transform()->Parent(), body);
  std::vector<std::string> wheels;
  for (const auto& w : car->FrontWheels()) wheels.push_back(w ? w->gameObject()->Name() : "-");
  EXPECT_EQ(wheels, c.wheels);
  ASSERT_NE(car->GetCarSkin(), nullptr);
  EXPECT_EQ(car->GetCarSkin()->CarName(), c.skin);
  EXPECT_EQ(PlayerStats::PlayerCarSkin(), car->GetCarSkin());
  if (CarSkinManager::Instance()) {
    EXPECT_EQ(CarSkinManager::Instance()->CurrentSkin(), car->GetCarSkin());
  }
  // A new model replaces the scene's; the flasher blinks whichever the car wears.
  EXPECT_EQ(ctx.Find("Car/Body/Model") != nullptr, std::string(c.model) == "Model");
  Start();
  car->GetHit(Vec3(1, 0, 0));
  Frames(1);
  ASSERT_TRUE(In<PlayerHitState>());
  EXPECT_FALSE(car->CarModel()->ActiveSelf());
}

const BodyCase kBodies[] = {
    {"a catalogue body with its model",
     "assets/skins-blue.json",
     "BlueBody",
     {"WheelFR", "WheelFL"},
     "Blue"},
    {"a catalogue body without a model",
     "assets/skins-bare.json",
     "Model",
     {"FrontL", "FrontR"},
     "Scene"},
    {"no catalogue", "", "Model", {"FrontL", "FrontR"}, "Scene"},
};
INSTANTIATE_TEST_SUITE_P(Bodies, CarBodyTest, ::testing::ValuesIn(kBodies),
                         [](const auto& i) { return TestName(i.param.name); });

// ---------------------------------------------------------------- the pit lane

enum class Next { Drive, Hit, ToPit };

struct TurnInCase {
  const char* name;
  bool worn;
  bool inZone;
  float bodyX;
  bool hit;
  Next next;
};
void PrintTo(const TurnInCase& c, std::ostream* os) { *os << c.name; }

class TurnInTest : public CarPlayerTest, public ::testing::WithParamInterface<TurnInCase> {};

// What follows driving once the car may turn in, decided at the end of a frame and taken
// at the next tick.
TEST_P(TurnInTest, AWornCarAtTheLaneEdgeTurnsInUnlessHit) {
  const TurnInCase& c = GetParam();
  Build();
  Start();
  Frames(30);
  if (c.worn) Wear();
  if (c.inZone) Zone(true);
  PlaceBody(c.bodyX);
  Frames(1);
  ASSERT_TRUE(In<MoveOnTrackState>());
  EXPECT_EQ(car->CanPitstop(), c.next != Next::Drive || c.hit);
  if (c.hit) car->GetHit(Vec3(1, 0, 0));
  Frames(1);
  EXPECT_EQ(In<MoveOnTrackState>(), c.next == Next::Drive);
  EXPECT_EQ(In<PlayerHitState>(), c.next == Next::Hit);
  EXPECT_EQ(In<GoToPitstopState>(), c.next == Next::ToPit);
}

const TurnInCase kTurnIns[] = {
    {"a worn car at the lane edge turns in", true, true, -18.5f, false, Next::ToPit},
    {"a hit wins over the pit lane", true, true, -18.5f, true, Next::Hit},
    {"a sound car stays on the road", false, true, -18.5f, false, Next::Drive},
    {"more than a unit from the lane edge", true, true, -18.2f, false, Next::Drive},
    {"outside the pit zone", true, false, -18.5f, false, Next::Drive},
};
INSTANTIATE_TEST_SUITE_P(PitLane, TurnInTest, ::testing::ValuesIn(kTurnIns),
                         [](const auto& i) { return TestName(i.param.name); });

enum class During { Nothing, LeaveZone, LeaveLaneEdge, Hit };

struct ApproachCase {
  const char* name;
  During during;  // what happens 0.2 s into the approach
  bool handedOver;
};
void PrintTo(const ApproachCase& c, std::ostream* os) { *os << c.name; }

class ApproachTest : public CarPlayerTest, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(ApproachTest, TheApproachHandsOverAfterHalfASecondOrFallsBack) {
  const ApproachCase& c = GetParam();
  Build();
  ApproachPitLane();
  Frames(2);
  ASSERT_TRUE(In<GoToPitstopState>());
  EXPECT_TRUE(car->PlayerInputController()->IsInputLocked());
  Frames(12);
  if (c.during == During::LeaveZone) Zone(false);
  if (c.during == During::LeaveLaneEdge) PlaceBody(-17.0f);
  if (c.during == During::Hit) car->GetHit(Vec3(1, 0, 0));
  Frames(30);
  EXPECT_EQ(car->IsOnPitstop(), c.handedOver);
  EXPECT_EQ(In<StopState>(), c.handedOver);
  EXPECT_EQ(In<MoveOnTrackState>(), !c.handedOver);
  EXPECT_FALSE(car->PlayerInputController()->IsInputLocked());
  // Announced and loaded once, or not at all.
  EXPECT_EQ(switches, c.handedOver ? std::vector<bool>{true} : std::vector<bool>{});
  EXPECT_EQ(PitStopLoads(), c.handedOver ? 1 : 0);
}

const ApproachCase kApproaches[] = {
    {"held at the lane edge", During::Nothing, true},
    {"leaving the zone falls back", During::LeaveZone, false},
    {"leaving the lane edge falls back", During::LeaveLaneEdge, false},
    {"a hit on the approach changes nothing", During::Hit, true},
};
INSTANTIATE_TEST_SUITE_P(PitLane, ApproachTest, ::testing::ValuesIn(kApproaches),
                         [](const auto& i) { return TestName(i.param.name); });

// An empty tank sends the crawling car to the pits; the return repairs it, clears the
// crawl and lets it drive on from its box.
TEST_F(CarPlayerTest, ThePitStopHandsOverAndTheReturnDrivesOnRepaired) {
  Build();
  Start();
  Frames(30);
  health->CalculateGas(900);
  EXPECT_EQ(car->PathController()->CurrentDefaultSpeed(), 0.2f * kCarSpeed);
  IntoPitLane();
  Frames(40);
  ASSERT_TRUE(In<StopState>());
  auto* detector = ctx.Get<CarHitDetector>("Car/Body");
  EXPECT_FALSE(detector->IsActive());
  EXPECT_EQ(PlayerStats::CurrentGasAmount(), 0.0f);

  // In the pit box nothing hits the car.
  car->GetHit(Vec3(1, 0, 0));
  EXPECT_FALSE(car->IsHit());
  EXPECT_EQ(health->FireHealth(), 1000.0f);

  Frames(60);
  EXPECT_LT(car->PathController()->Speed(), 0.1f);
  PlayerStats::InitCarHealthRelatedStats();  // the pit stop repairs everything
  car->ReturnFromPitStop();
  EXPECT_EQ(switches, (std::vector<bool>{true, false}));
  EXPECT_EQ(health->GasAmount(), 1000.0f);
  EXPECT_TRUE(detector->IsActive());
  EXPECT_EQ(car->PathController()->CurrentDefaultSpeed(), kCarSpeed);
  EXPECT_FLOAT_EQ(TargetZ(), -0.45f);
  Frames(1);
  EXPECT_TRUE(In<MoveOnTrackState>());
  // Still in the zone at the lane edge, but repaired: it drives on.
  Frames(30);
  EXPECT_TRUE(In<MoveOnTrackState>());
  EXPECT_FALSE(car->CanPitstop());
  EXPECT_GT(car->PathController()->Speed(), 5.0f);
}

// A car that needs nothing may use the widened lane but glides back when the zone ends.
TEST_F(CarPlayerTest, ASoundCarGlidesBackWhenTheZoneEnds) {
  Build();
  Start();
  IntoPitLane();
  Frames(30);
  EXPECT_TRUE(In<MoveOnTrackState>());
  EXPECT_NEAR(body->LocalPosition().x, -18.5f, 1e-4f);
  Zone(false);
  Frames(120);
  EXPECT_NEAR(body->LocalPosition().x, -9.3f, 0.05f);
}

// The rejoin some scenes may use: 20 units behind the rearmost car, on the centre line.
TEST_F(CarPlayerTest, ARejoinGoesTwentyUnitsBehindTheRearmostCar) {
  struct Row {
    const char* name;
    bool tracker;
    float rivalPoint;
    float expected;
  };
  const Row rows[] = {{"behind a rival further back", true, 40, 20},
                      {"behind itself when it is the rearmost", true, 200, 30},
                      {"behind itself without a placement", false, 40, 30}};
  RegisterRivalTypes();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SceneTestContext fresh(PlayerCarTestContent());  // a fresh race per row
    CarSceneOptions options;
    options.extraObjects = R"({"name": "Places", "components": [{"type": "PlaceTracker"}]},
      {"name": "Rival", "components": [{"type": "RivalCar", "_point": )" +
                           std::to_string(r.rivalPoint) + "}]},";
    if (r.tracker) options.carFields = R"(, "_placeTracker": "Places")";
    fresh.Load(CarSceneJson(options));
    PlayerStats::InitCarHealthRelatedStats();
    CarPlayer* c = fresh.Get<CarPlayer>("Car");
    c->SetCarPosition(Vec3(0, 0, 50));
    c->InitCar();
    fresh.Step(1, kFrame);
    fresh.Get<PlaceTracker>("Places")->InitializePlaceTracker();
    Transform* b = fresh.Find("Car/Body")->transform();
    b->SetLocalPosition(Vec3(-5, 0, 4.5f));
    std::vector<int> places;
    auto sub = PlaceTracker::OnPlaceUpdated.Subscribe([&](int p) { places.push_back(p); });
    c->PlaceBehindLastCar();
    EXPECT_EQ(c->GetPointOnPath(), r.expected);
    EXPECT_EQ(b->LocalPosition().x, 0.0f);
    EXPECT_EQ(places.size(), r.tracker ? 1u : 0u);
  }
}

// ---------------------------------------------------------------- the finish

enum class From { Driving, Hit, TurningBack, Approach };

struct FinishCase {
  const char* name;
  From from;
};
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class FinishTest : public CarPlayerTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishTest, AfterTheFinishNothingLeavesStop) {
  Build();
  Start();
  Frames(30);
  switch (GetParam().from) {
    case From::Driving:
      break;
    case From::Hit:
      car->GetHit(Vec3(1, 0, 0));
      Frames(1);
      ASSERT_TRUE(In<PlayerHitState>());
      break;
    case From::TurningBack:
      car->GetHit(Vec3(1, 0, 0));
      for (int i = 0; i < 60 && !In<RotateToForwardState>(); ++i) Frames(1);
      ASSERT_TRUE(In<RotateToForwardState>());
      break;
    case From::Approach:
      Wear();
      IntoPitLane();
      Frames(2);
      ASSERT_TRUE(In<GoToPitstopState>());
      break;
  }
  FinishLine::RaceFinished.Invoke();
  EXPECT_TRUE(car->IsRaceFinished());
  EXPECT_FALSE(car->IsStartingRace());
  Frames(1);
  EXPECT_TRUE(In<StopState>());
  // Hits and the pit lane no longer count.
  car->GetHit(Vec3(-1, 0, 0));
  Wear();
  IntoPitLane();
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    ASSERT_TRUE(In<StopState>()) << "frame " << i;
  }
  EXPECT_LT(car->PathController()->Speed(), 0.5f);
  EXPECT_TRUE(switches.empty());
}

const FinishCase kFinishes[] = {{"driving", From::Driving},
                                {"in the hit reaction", From::Hit},
                                {"turning back", From::TurningBack},
                                {"on the pit lane approach", From::Approach}};
INSTANTIATE_TEST_SUITE_P(Finish, FinishTest, ::testing::ValuesIn(kFinishes),
                         [](const auto& i) { return TestName(i.param.name); });

// ---------------------------------------------------------------- hits

TEST_F(CarPlayerTest, AHitReactsForJustOverAThirdOfASecondThenTurnsBack) {
  Build();
  Start();
  Frames(60);
  std::vector<bool> hitStates;
  auto sub = car->HitStateChanged.Subscribe([&](bool h) { hitStates.push_back(h); });
  auto* camera = ctx.Get<FollowLerp>("Camera");
  car->GetHit(Vec3(1, 0, 0));
  EXPECT_EQ(health->FireHealth(), 950.0f);
  EXPECT_EQ(car->HitVector(), Vec3(1, 0, 0));
  Frames(1);
  ASSERT_TRUE(In<PlayerHitState>());
  EXPECT_TRUE(camera->IgnoreCarRotation());
  EXPECT_TRUE(car->PlayerInputController()->IgnoreRotationInput());
  EXPECT_TRUE(ctx.Get<HitFlasher>("Car/Body/Flasher")->IsFlashing());
  int frames = 1;
  while (In<PlayerHitState>() && frames < 100) {
    Frames(1);
    ++frames;
  }
  // Just over 0.3 s after the entry frame (18 frames reach 0.3 s, the rule is strict).
  const float lasted = static_cast<float>(frames - 1) * kFrame;
  EXPECT_GT(lasted, 0.3f - 1e-4f);
  EXPECT_LT(lasted, 0.3f + kFrame + 1e-4f);
  EXPECT_TRUE(In<RotateToForwardState>());
  // Three quarters of the cruising speed meanwhile.
  EXPECT_LT(car->PathController()->Speed(), 0.95f * kCarSpeed);
  for (int i = 0; i < 600 && !In<MoveOnTrackState>(); ++i) Frames(1);
  ASSERT_TRUE(In<MoveOnTrackState>());
  EXPECT_FALSE(car->IsHit());
  EXPECT_EQ(hitStates, (std::vector<bool>{true, false}));
  EXPECT_FALSE(camera->IgnoreCarRotation());
  EXPECT_LT(RotateToForwardState::TurnAngle(body->LocalRotation()), 1.0f);
}

// The body's yaw rate on entry: −(x × physics step × 80000), capped by the world at 7.
TEST_F(CarPlayerTest, TheHitsSidewaysPartSpinsTheBody) {
  struct Row {
    float x, spin;
  };
  const Row rows[] = {{1, -7}, {-1, 7}, {0.001f, -1.6f}, {0, 0}};
  Build();
  Start();
  Frames(30);
  auto* rb = ctx.Get<Rigidbody>("Car/Body");
  for (const Row& r : rows) {
    SCOPED_TRACE("hit x " + std::to_string(r.x));
    for (int i = 0; i < 600 && !In<MoveOnTrackState>(); ++i) Frames(1);
    ASSERT_TRUE(In<MoveOnTrackState>());
    car->GetHit(Vec3(r.x, 0, r.x == 0 ? 1.0f : 0.0f));
    Frames(1);
    ASSERT_TRUE(In<PlayerHitState>());
    EXPECT_NEAR(rb->AngularVelocity().y, r.spin, 1e-4f);
  }
}

// ---------------------------------------------------------------- the camera target

// The crawl moves the target back to −9; a hit puts it 5 further back until the
// reaction is over.
TEST_F(CarPlayerTest, TheCameraTargetFallsBackWhenTheCarCrawlsAndFurtherOnAHit) {
  Build();
  Start();
  Frames(60);
  EXPECT_FLOAT_EQ(TargetZ(), -0.45f);
  car->GetHit(Vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(TargetZ(), -5.45f);
  Frames(1);
  for (int i = 0; i < 600 && !In<MoveOnTrackState>(); ++i) Frames(1);
  EXPECT_FLOAT_EQ(TargetZ(), -0.45f);

  health->CalculateGas(900);  // 10 % left: a fifth of 27 is below 7
  EXPECT_EQ(TargetZ(), -9.0f);
  EXPECT_EQ(car->CamTargetController()->CurrentZValue(), -9.0f);
  EXPECT_EQ(ctx.Find("Car/CamTarget")->transform()->LocalPosition().y, 6.0f);
  car->GetHit(Vec3(1, 0, 0));
  EXPECT_EQ(TargetZ(), -14.0f);
  Frames(1);
  ASSERT_TRUE(In<PlayerHitState>());
  EXPECT_EQ(TargetZ(), -14.0f);
  for (int i = 0; i < 30 && In<PlayerHitState>(); ++i) Frames(1);
  // The turn-back starts with the hit over for the camera.
  EXPECT_TRUE(In<RotateToForwardState>());
  EXPECT_EQ(TargetZ(), -9.0f);
  for (int i = 0; i < 600 && !In<MoveOnTrackState>(); ++i) Frames(1);
  EXPECT_EQ(TargetZ(), -9.0f);
}

}  // namespace
