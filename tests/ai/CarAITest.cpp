// A computer car through the runtime: its draw of levels, body and speed, the transition
// table (start, hits, its own pit stops, the race distance, the player's finish), the
// hit reaction, the pit-stop time and the finish run.
#include "ai/CarAI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ai/AiCarScene.h"
#include "ai/EnemyFinishRaceState.h"
#include "ai/EnemyGoToPitstopState.h"
#include "ai/EnemyHItState.h"
#include "ai/EnemyStayOnPitstopState.h"
#include "ai/HorizontalCarAIController.h"
#include "game/RaceReport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CarPlayer.h"
#include "race/FinishLine.h"
#include "race/GoFromPitstopState.h"
#include "race/MoveOnTrackState.h"
#include "race/RotateToForwardState.h"
#include "race/StopState.h"
#include "support/CaseNames.h"

namespace {

constexpr const char* kRedSkin = R"(["assets/skin-red.json"])";  // base pit-stop time 10

class CarAITest : public AiCarTest {
 protected:
  // Released by the lights, then one frame to leave the stop state.
  void Start(int i = 0) {
    cars[i]->StartRace();
    Frames(1);
  }
  // Worn, in the pit zone, and driven until it stands in its box.
  void IntoPitBox(int i = 0) {
    Wear(i);
    Zone(true, i);
    ASSERT_TRUE(RunUntil<EnemyStayOnPitstopState>(300, i));
  }
};

// ---------------------------------------------------------------- the draw

struct LevelCase {
  int durability, tank, tires;  // the player's levels
  int finishedRaces;
  int carIndex;  // what the computer cars get
};
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << "levels " << c.durability << "/" << c.tank << "/" << c.tires << ", " << c.finishedRaces
      << " races, car " << c.carIndex;
}

class AiLevelTest : public CarAITest, public ::testing::WithParamInterface<LevelCase> {};

// Many cars draw: none above the player, every level up to the player's seen, the
// pit-stop level over 1..4 whatever the player's, the body index capped at 3.
TEST_P(AiLevelTest, LevelsAreDrawnWithinThePlayersOwn) {
  const LevelCase& c = GetParam();
  PlayerStats::SetCarDurabilityLevel(c.durability);
  PlayerStats::SetGasTankCapacityLevel(c.tank);
  PlayerStats::SetTireDurabilityLevel(c.tires);
  PlayerStats::SetPitstopSpeedLevel(1);
  PlayerStats::SetFinishedRaceCount(c.finishedRaces);
  AiSceneOptions o;
  o.cars = 40;
  std::vector<Vec3> starts;
  for (int i = 0; i < o.cars; ++i) starts.emplace_back(0, 0, 100.0f + 20.0f * i);
  Build(o, starts);
  std::set<int> durability, tank, tires, pit;
  for (CarAI* car : cars) {
    const CarStats& s = car->GetCarStats();
    durability.insert(s.CarDurabilityLevel());
    tank.insert(s.TankCapacityLevel());
    tires.insert(s.TiresDurabilityLevel());
    pit.insert(s.PitStopSpeedLevel());
    EXPECT_EQ(s.CarIndex(), c.carIndex);
    const float speed = car->PathController()->CurrentDefaultSpeed();
    EXPECT_GE(speed, kAiSpeed);
    EXPECT_LE(speed, kAiSpeed + 2);
  }
  auto upTo = [](int n) {
    std::set<int> s;
    for (int i = 1; i <= n; ++i) s.insert(i);
    return s;
  };
  EXPECT_EQ(durability, upTo(c.durability));
  EXPECT_EQ(tank, upTo(c.tank));
  EXPECT_EQ(tires, upTo(c.tires));
  EXPECT_EQ(pit, upTo(4));
}

INSTANTIATE_TEST_SUITE_P(PlayerLevels, AiLevelTest,
                         ::testing::Values(LevelCase{1, 1, 1, 0, 0}, LevelCase{4, 2, 3, 2, 2},
                                           LevelCase{2, 4, 1, 7, 3}),
                         [](const auto& i) {
                           const LevelCase& c = i.param;
                           return "Durability" + NamePart(c.durability) + "Tank" +
                                  NamePart(c.tank) + "Tires" + NamePart(c.tires) + "Races" +
                                  NamePart(c.finishedRaces);
                         });

TEST_F(CarAITest, TheSpawnerPutsTheCarInItsSlotWaitingInStop) {
  Build1(Vec3(-3, 7, 100));
  EXPECT_TRUE(ctx.Find("AI0")->ActiveInHierarchy());
  EXPECT_TRUE(In<StopState>());
  EXPECT_EQ(Body()->LocalPosition(), Vec3(-3, 0.5f, 4.5f));
  EXPECT_FALSE(cars[0]->IsOnPitstop());
  Frames(60);
  EXPECT_TRUE(In<StopState>());
  EXPECT_EQ(cars[0]->GetPointOnPath(), 100.0f);
  Start();
  EXPECT_TRUE(In<MoveOnTrackState>());
  Frames(60);
  EXPECT_GT(cars[0]->GetPointOnPath(), 110.0f);
}

struct BodyCase {
  const char* name;
  std::string skins;
  const char* model;
  std::vector<std::string> wheels;
  const char* skin;
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class AiBodyTest : public CarAITest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(AiBodyTest, PutsOnACatalogueBodyOrKeepsItsOwn) {
  const BodyCase& c = GetParam();
  Build1(Vec3(0, 0, 100), c.skins);
  CarAI* car = cars[0];
  ASSERT_NE(car->CarModel(), nullptr);
  EXPECT_EQ(car->CarModel()->Name(), c.model);
  EXPECT_TRUE(car->CarModel()->ActiveSelf());
  EXPECT_EQ(car->CarModel()->transform()->Parent(), Body());
  std::vector<std::string> wheels;
  for (const auto& w : car->FrontWheels()) wheels.push_back(w ? w->gameObject()->Name() : "-");
  EXPECT_EQ(wheels, c.wheels);
  ASSERT_NE(car->GetCarSkin(), nullptr);
  EXPECT_EQ(car->GetCarSkin()->CarName(), c.skin);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, AiBodyTest,
    ::testing::Values(
        BodyCase{"catalogue_model", kRedSkin, "RedBody", {"WheelFR", "WheelFL"}, "Red"},
        BodyCase{"catalogue_no_model",
                 R"(["assets/skin-bare.json"])",
                 "Model",
                 {"FrontL", "FrontR"},
                 "Bare"},
        BodyCase{"no_catalogue", "", "Model", {}, "Default"}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the pit-stop time

// The stop lasts b × (2 − 0.2 L): 18, 16, 14 and 12 s for a base of 10. Every car
// stands in its box for its own level's time, then leaves repaired.
TEST_F(CarAITest, EachCarStandsInItsBoxForItsLevelsTime) {
  const float expected[] = {0, 18, 16, 14, 12};
  AiSceneOptions o;
  o.cars = 12;
  o.skins = kRedSkin;
  std::vector<Vec3> starts;
  for (int i = 0; i < o.cars; ++i) starts.emplace_back(0, 0, 100.0f + 80.0f * i);
  Build(o, starts);
  std::set<int> levels;
  for (int i = 0; i < o.cars; ++i) {
    cars[i]->StartRace();
    levels.insert(cars[i]->GetCarStats().PitStopSpeedLevel());
  }
  ASSERT_EQ(levels.size(), 4u) << "the draw should cover every pit-stop level";
  Frames(30);
  for (int i = 0; i < o.cars; ++i) {
    Wear(i);
    Zone(true, i);
  }
  std::vector<int> entered(o.cars, -1), left(o.cars, -1);
  std::vector<bool> repaired(o.cars, false);
  for (int f = 0; f < 60 * 25; ++f) {
    Frames(1);
    for (int i = 0; i < o.cars; ++i) {
      if (entered[i] < 0 && In<EnemyStayOnPitstopState>(i)) entered[i] = f;
      if (entered[i] >= 0 && left[i] < 0 && In<GoFromPitstopState>(i)) {
        left[i] = f;
        repaired[i] = Health(i)->TireIntegrity() > 0.99f * Health(i)->MaxTireDurability();
      }
    }
  }
  for (int i = 0; i < o.cars; ++i) {
    const int level = cars[i]->GetCarStats().PitStopSpeedLevel();
    EXPECT_FLOAT_EQ(cars[i]->PitStopDuration(), expected[level]);
    ASSERT_GE(entered[i], 0) << "car " << i;
    ASSERT_GE(left[i], 0) << "car " << i;
    EXPECT_NEAR((left[i] - entered[i]) * kFrame, expected[level], 1.5f * kFrame) << "car " << i;
    EXPECT_EQ(cars[i]->PitStopCount(), 1);
    EXPECT_TRUE(repaired[i]) << "car " << i;
  }
}

TEST_F(CarAITest, WithoutACatalogueTheDefaultBodysBaseTimeCounts) {
  Build1();
  const float level = static_cast<float>(cars[0]->GetCarStats().PitStopSpeedLevel());
  EXPECT_FLOAT_EQ(cars[0]->PitStopDuration(), 7 * (2 - 0.2f * level));
}

// ---------------------------------------------------------------- the pit lane

TEST_F(CarAITest, TheRaceReportShowsACarsConditionAndItsPitStops) {
  Build1(Vec3(0, 0, 100), kRedSkin);
  Start();
  IntoPitBox();
  ASSERT_TRUE(RunUntil<GoFromPitstopState>(60 * 20));
  Frames(30);
  Health()->OnCarHit();
  const nlohmann::json car = RaceReport().Build(0)["cars"][0];
  EXPECT_EQ(car["kind"], "ai");
  EXPECT_EQ(car["pitStops"], 1);
  EXPECT_EQ(car["fuel"].get<float>(), Health()->GasAmount());
  EXPECT_LT(car["fuel"].get<float>(), Health()->MaxTankCapacity());
  EXPECT_EQ(car["tires"].get<float>(), Health()->TireIntegrity());
  EXPECT_EQ(car["fire"].get<float>(), Health()->MaxCarDurability() - 50);
  EXPECT_EQ(car["isBroken"], false);
}

TEST_F(CarAITest, AWornCarInTheZoneDrivesToItsBoxStandsAndComesBackRepaired) {
  Build1(Vec3(0, 0, 100), kRedSkin);
  Start();
  Frames(30);
  for (int i = 0; i < 3; ++i) cars[0]->GetHit(Vec3(1, 0, 0));  // some fire damage too
  ASSERT_TRUE(RunUntil<MoveOnTrackState>(300));
  IntoPitBox();
  EXPECT_LT(Body()->LocalPosition().x, -19.3f);
  const float standing = cars[0]->GetPointOnPath();
  Frames(60);
  EXPECT_EQ(cars[0]->GetPointOnPath(), standing);
  ASSERT_TRUE(RunUntil<GoFromPitstopState>(60 * 20));
  EXPECT_EQ(cars[0]->PitStopCount(), 1);
  EXPECT_EQ(Health()->FireHealth(), Health()->MaxCarDurability());
  EXPECT_FALSE(Health()->IsBroken());
  ASSERT_TRUE(RunUntil<MoveOnTrackState>(300));
  EXPECT_GT(Body()->LocalPosition().x, -12.3f);
  Zone(false);
  Frames(120);
  EXPECT_TRUE(In<MoveOnTrackState>());  // repaired: it does not pit again
  EXPECT_EQ(cars[0]->PitStopCount(), 1);
}

// Cars turning in together: side by side, nose to tail, or one just behind another that
// already stands. However they arrive, no two bodies in the lane ever overlap (a body is
// 4 units long), no two stand closer than a box apart, and each, in turn, stands its
// time and leaves repaired.
struct QueueCase {
  const char* name;
  std::vector<Vec3> starts;  // grid slot across, path distance
  int standingFirst;         // a car already in its box when the others turn in; -1: none
};
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class AiPitQueueTest : public CarAITest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(AiPitQueueTest, PittingCarsTakeSeparateBoxes) {
  const QueueCase& c = GetParam();
  AiSceneOptions o;
  o.cars = static_cast<int>(c.starts.size());
  o.skins = kRedSkin;
  Build(o, c.starts);
  for (int i = 0; i < o.cars; ++i) cars[i]->StartRace();
  Frames(30);
  if (c.standingFirst >= 0) IntoPitBox(c.standingFirst);
  for (int i = 0; i < o.cars; ++i) {
    if (i == c.standingFirst) continue;
    Wear(i);
    Zone(true, i);
  }
  auto inLane = [&](int i) {
    return In<EnemyStayOnPitstopState>(i) ||
           (In<EnemyGoToPitstopState>(i) && Body(i)->LocalPosition().x < -12.3f);
  };
  float closest = 1e9f, closestStanding = 1e9f;
  // Each car leaves the zone once its stop is done, as it would along a real pit lane.
  for (int f = 0; f < 60 * 45; ++f) {
    Frames(1);
    for (int i = 0; i < o.cars; ++i)
      if (cars[i]->PitStopCount() > 0) Zone(false, i);
    for (int i = 0; i < o.cars; ++i)
      for (int j = i + 1; j < o.cars; ++j) {
        if (!inLane(i) || !inLane(j)) continue;
        const Vec3 d = Body(j)->Position() - Body(i)->Position();
        const float along = std::fabs(glm::dot(d, cars[i]->transform()->Forward()));
        closest = std::min(closest, along);
        if (In<EnemyStayOnPitstopState>(i) && In<EnemyStayOnPitstopState>(j))
          closestStanding = std::min(closestStanding, along);
      }
  }
  EXPECT_GE(closest, 4.5f) << "two cars drove into one another";
  EXPECT_GE(closestStanding, CarAI::PitBoxSpacing - 1.0f) << "two cars shared a box";
  for (int i = 0; i < o.cars; ++i) EXPECT_EQ(cars[i]->PitStopCount(), 1) << "car " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Lane, AiPitQueueTest,
    ::testing::Values(QueueCase{"SideBySide", {Vec3(-6, 0, 100), Vec3(6, 0, 100)}, -1},
                      QueueCase{"NoseToTail", {Vec3(0, 0, 104), Vec3(0, 0, 100)}, -1},
                      QueueCase{
                          "ThreeAbreast", {Vec3(-6, 0, 100), Vec3(0, 0, 101), Vec3(6, 0, 102)}, -1},
                      QueueCase{"SideBySideLeft", {Vec3(-6, 0, 100), Vec3(0, 0, 100)}, -1},
                      QueueCase{"SideBySideRight", {Vec3(6, 0, 100), Vec3(0, 0, 100)}, -1},
                      // Turning in beside, or just behind, one that stands in its box.
                      QueueCase{"BesideOneStanding", {Vec3(0, 0, 100), Vec3(6, 0, 88)}, 0},
                      QueueCase{"BehindOneStanding", {Vec3(0, 0, 100), Vec3(0, 0, 84)}, 0},
                      QueueCase{"FarBehindOneStanding", {Vec3(0, 0, 100), Vec3(-6, 0, 80)}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarAITest, LeavingTheZoneBeforeTheBoxTurnsTheCarBackToTheRoad) {
  Build1();
  Start();
  Wear();
  Zone(true);
  Frames(2);
  ASSERT_TRUE(In<EnemyGoToPitstopState>());
  Zone(false);
  Frames(1);
  EXPECT_TRUE(In<MoveOnTrackState>());
  EXPECT_EQ(cars[0]->PitStopCount(), 0);
}

// A car that ran dry crawls to the pits; refuelled there, it races on at its own speed.
TEST_F(CarAITest, ACarThatRanDryCruisesAtItsOwnSpeedAfterThePitStop) {
  Build1(Vec3(0, 0, 100), kRedSkin);
  const float speed = cars[0]->PathController()->CurrentDefaultSpeed();
  Start();
  Frames(10);
  Health()->CalculateGas(0.95f * Health()->MaxTankCapacity());
  EXPECT_FLOAT_EQ(cars[0]->PathController()->CurrentDefaultSpeed(), 0.2f * speed);
  Zone(true);
  ASSERT_TRUE(RunUntil<EnemyStayOnPitstopState>(600));
  ASSERT_TRUE(RunUntil<MoveOnTrackState>(60 * 25));
  EXPECT_FALSE(Health()->IsSlowSpeedSet());
  EXPECT_FLOAT_EQ(cars[0]->PathController()->CurrentDefaultSpeed(), speed);
}

// ---------------------------------------------------------------- what follows driving

enum class Next { Drive, Hit, ToPit, Finish };

struct DrivingCase {
  const char* name;
  bool hit, worn, inZone, pastDistance;
  Next next;
};
void PrintTo(const DrivingCase& c, std::ostream* os) { *os << c.name; }

class AiDrivingTest : public CarAITest, public ::testing::WithParamInterface<DrivingCase> {};

TEST_P(AiDrivingTest, TheFirstTransitionThatHoldsWins) {
  const DrivingCase& c = GetParam();
  AiSceneOptions o;
  o.raceDistance = 200;
  Build(o, {Vec3(0, 0, 100)});
  Start();
  Frames(5);
  if (c.worn) Wear();
  Frames(1);  // broken is decided at the end of a frame
  if (c.inZone) Zone(true);
  if (c.pastDistance) cars[0]->PathController()->SetPointOnPath(200);
  if (c.hit) cars[0]->GetHit(Vec3(1, 0, 0));
  Frames(1);
  switch (c.next) {
    case Next::Drive:
      EXPECT_TRUE(In<MoveOnTrackState>());
      break;
    case Next::Hit:
      EXPECT_TRUE(In<EnemyHItState>());
      break;
    case Next::ToPit:
      EXPECT_TRUE(In<EnemyGoToPitstopState>());
      break;
    case Next::Finish:
      EXPECT_TRUE(In<EnemyFinishRaceState>());
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AiDrivingTest,
    ::testing::Values(DrivingCase{"cruising", false, false, false, false, Next::Drive},
                      DrivingCase{"worn_outside_the_zone", false, true, false, false, Next::Drive},
                      DrivingCase{"zone_but_sound", false, false, true, false, Next::Drive},
                      DrivingCase{"worn_in_the_zone", false, true, true, false, Next::ToPit},
                      DrivingCase{"hit_beats_the_pit", true, true, true, false, Next::Hit},
                      DrivingCase{"hit_beats_the_distance", true, false, false, true, Next::Hit},
                      DrivingCase{"pit_beats_the_distance", false, true, true, true, Next::ToPit},
                      DrivingCase{"race_distance", false, false, false, true, Next::Finish}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(CarAITest, ThePlayersPitStopDoesNotStopTheField) {
  Build1();
  Start();
  CarPlayer::OnPistopSwitched.Invoke(true);
  const float before = cars[0]->GetPointOnPath();
  Frames(120);
  EXPECT_TRUE(In<MoveOnTrackState>());
  EXPECT_GT(cars[0]->GetPointOnPath(), before + 20);
  CarPlayer::OnPistopSwitched.Invoke(false);
}

TEST_F(CarAITest, AfterThePlayersFinishNothingMovesTheCarOutOfStop) {
  Build1();
  Start();
  Frames(30);
  FinishLine::RaceFinished.Invoke();
  Frames(1);
  EXPECT_TRUE(In<StopState>());
  EXPECT_FALSE(cars[0]->IsStartingRace());
  EXPECT_TRUE(cars[0]->IsRaceFinished());
  Wear();
  Zone(true);
  cars[0]->GetHit(Vec3(1, 0, 0));
  Frames(120);
  EXPECT_TRUE(In<StopState>());
}

// ---------------------------------------------------------------- the hit reaction

struct HitCase {
  const char* name;
  float along;  // d: the blow's share along the car's axis
  bool spins;
  float duration;  // seconds in the hit state
  float start;     // path distance: the track runs along world z at 100, along x at 6150
  // Peak yaw rate, radians per second: a torque of 2000 × step for one step turns the
  // 2 × 4 box of mass 1 at 0.48; 50000 × step is held at the world's cap of 7.
  float minSpin, maxSpin;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class AiHitTest : public CarAITest, public ::testing::WithParamInterface<HitCase> {};

// Along the axis the car only slows, toward a stop; from the side it also spins, harder
// and longer the closer the blow comes to the axis.
TEST_P(AiHitTest, TheBlowsDirectionSetsSpinSlowDownAndDuration) {
  const HitCase& c = GetParam();
  AiSceneOptions o;
  o.raceDistance = 100000;
  Build(o, {Vec3(0, 0, c.start)});
  Start();
  Frames(90);  // up to speed
  CarAI* car = cars[0];
  const Vec3 heading = c.start > 6000 ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  ASSERT_GT(Dot(car->transform()->Forward(), heading), 0.95f);
  // In the car's road frame: z along the path, x across it.
  const Vec3 hit(std::sqrt(1 - c.along * c.along), 0, c.along);
  car->GetHit(hit);
  Frames(1);
  ASSERT_TRUE(In<EnemyHItState>());
  auto* rb = ctx.Get<Rigidbody>("AI0/Body");
  auto* box = ctx.Get<BoxCollider>("AI0/Body");
  EXPECT_EQ(box->IsTrigger(), c.spins);
  EXPECT_EQ(rb->IsKinematic(), false);
  const float speedAtHit = car->PathController()->Speed();
  float spin = std::fabs(rb->AngularVelocity().y);  // peak yaw rate, radians per second
  int frames = 1;
  for (; In<EnemyHItState>() && frames < 200; ++frames) {
    Frames(1);
    if (In<EnemyHItState>()) spin = std::max(spin, std::fabs(rb->AngularVelocity().y));
  }
  // Left at the first frame past the duration.
  EXPECT_GT(frames * kFrame, c.duration);
  EXPECT_LE(frames * kFrame, c.duration + 2.5f * kFrame);
  EXPECT_GE(spin, c.minSpin);
  EXPECT_LE(spin, c.maxSpin);
  // The car has eased toward 0.75 × (1 − d) of its default speed.
  const float target = 0.75f * (1 - c.along) * car->PathController()->CurrentDefaultSpeed();
  EXPECT_LT(std::fabs(car->PathController()->Speed() - target), std::fabs(speedAtHit - target));
  EXPECT_TRUE(In<RotateToForwardState>());
  EXPECT_FALSE(box->IsTrigger());
  EXPECT_FALSE(car->IsHit());
  EXPECT_EQ(ctx.Get<Rigidbody>("AI0/Body")->AngularVelocity(), Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Blows, AiHitTest,
    ::testing::Values(HitCase{"along_the_axis", 1.0f, false, 0.5f, 100, 0, 0},
                      HitCase{"at_the_critical_angle", 0.85f, true, 1.4f, 100, 6.9f, 7.1f},
                      HitCase{"from_the_side", 0.0f, true, 0.7f, 100, 0.4f, 0.56f},
                      HitCase{"from_the_side_heading_along_x", 0.0f, true, 0.7f, 6150, 0.4f, 0.56f},
                      HitCase{"along_the_axis_heading_along_x", 1.0f, false, 0.5f, 6150, 0, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(CarAITest, AHitInThePitLaneIsRememberedUntilTheCarDrivesAgain) {
  Build1(Vec3(0, 0, 100), kRedSkin);
  Start();
  Wear();
  Zone(true);
  Frames(2);  // broken is decided at the end of a frame, taken at the next tick
  ASSERT_TRUE(In<EnemyGoToPitstopState>());
  cars[0]->GetHit(Vec3(1, 0, 0));  // still near the road: it counts
  ASSERT_TRUE(cars[0]->IsHit());
  for (int f = 0; f < 60 * 25 && !In<MoveOnTrackState>(); ++f) {
    Frames(1);
    EXPECT_FALSE(In<EnemyHItState>());
    EXPECT_TRUE(cars[0]->IsHit());
  }
  EXPECT_EQ(cars[0]->PitStopCount(), 1);  // through the box and out again, still hit
  Frames(1);
  EXPECT_TRUE(In<EnemyHItState>());
}

TEST_F(CarAITest, ACarInItsPitBoxCannotBeHit) {
  Build1(Vec3(0, 0, 100), kRedSkin);
  Start();
  IntoPitBox();
  const float fire = Health()->FireHealth();
  cars[0]->GetHit(Vec3(1, 0, 0));
  EXPECT_FALSE(cars[0]->IsHit());
  EXPECT_EQ(Health()->FireHealth(), fire);
}

TEST_F(CarAITest, AHitDuringTheFinishRunDoesNotInterruptIt) {
  AiSceneOptions o;
  o.raceDistance = 110;
  o.cars = 3;
  Build(o, {Vec3(0, 0, 100), Vec3(0, 0, 50), Vec3(0, 0, 20)});
  Start();
  ASSERT_TRUE(RunUntil<EnemyFinishRaceState>(60));
  cars[0]->GetHit(Vec3(1, 0, 0));
  ASSERT_TRUE(RunUntil<StopState>(120));
  Frames(60);
  EXPECT_TRUE(In<StopState>());
  EXPECT_TRUE(cars[0]->IsHit());
}

// ---------------------------------------------------------------- a whole race

// Six cars on a staggered grid, touching one another, wear down, each takes one pit
// stop in the zone about 700–900 units along (the test track bows out to negative x
// there), and all roll out past the race distance.
TEST_F(CarAITest, AFieldRacesPitsOnceEachAndComesToRestPastTheDistance) {
  AiSceneOptions o;
  o.cars = 6;
  o.skins = kRedSkin;
  o.raceDistance = 1300;
  o.extraObjects = R"(,
    {"name": "PitZone", "layer": "PitZone", "position": [-100, 0, 800], "components": [
      {"type": "BoxCollider", "_isTrigger": true, "_size": [400, 10, 200]}]})";
  Build(o, {Vec3(-6, 0, 60), Vec3(6, 0, 60), Vec3(0, 0, 48), Vec3(-6, 0, 36), Vec3(6, 0, 36),
            Vec3(0, 0, 24)});
  for (CarAI* car : cars) car->StartRace();
  int hits = 0;
  std::vector<bool> wasHit(o.cars, false);
  for (int f = 0; f < 60 * 150; ++f) {
    Frames(1);
    for (int i = 0; i < o.cars; ++i) {
      if (cars[i]->IsHit() && !wasHit[i]) ++hits;
      wasHit[i] = cars[i]->IsHit();
    }
  }
  EXPECT_GT(hits, 0) << "the grid start should bring some contact";
  for (int i = 0; i < o.cars; ++i) {
    EXPECT_TRUE(In<StopState>(i)) << "car " << i;
    EXPECT_GE(cars[i]->GetPointOnPath(), o.raceDistance) << "car " << i;
    EXPECT_LE(cars[i]->GetPointOnPath(), o.raceDistance + 20) << "car " << i;
    EXPECT_EQ(cars[i]->PitStopCount(), 1) << "car " << i;
  }
}

// ---------------------------------------------------------------- the finish run

class AiFinishTest : public CarAITest, public ::testing::WithParamInterface<int> {};

// With six cars the car in place p rolls 2 × (6 − p) units past the race distance.
TEST_P(AiFinishTest, TheCarInPlacePRollsTwiceSixMinusPOn) {
  const int place = GetParam();
  AiSceneOptions o;
  o.cars = 6;
  std::vector<Vec3> starts;
  for (int i = 0; i < o.cars; ++i)
    starts.emplace_back(0, 0, 700.0f - 100.0f * i);  // AIi in place i+1
  const int i = place - 1;
  o.raceDistance = starts[i].z + 20;
  Build(o, starts);
  ASSERT_EQ(ctx.Get<PlaceTracker>("Places")->GetPlace(cars[i]), place);
  Start(i);
  ASSERT_TRUE(RunUntil<EnemyFinishRaceState>(120, i));
  const float entered = cars[i]->GetPointOnPath();
  EXPECT_GE(entered, o.raceDistance);
  float last = entered;
  while (In<EnemyFinishRaceState>(i)) {
    last = cars[i]->GetPointOnPath();
    Frames(1);
  }
  EXPECT_TRUE(In<StopState>(i));
  const float step = 26 * kFrame;  // at most one frame of travel
  EXPECT_NEAR(last - entered, 2.0f * (6 - place), step);
  Frames(120);
  EXPECT_TRUE(In<StopState>(i));  // past the race distance it never drives again
}

INSTANTIATE_TEST_SUITE_P(Places, AiFinishTest, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const auto& i) { return "Place" + NamePart(i.param); });

}  // namespace
