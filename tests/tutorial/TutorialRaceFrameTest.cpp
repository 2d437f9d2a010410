// The tutorial race's frame: the grid with its empty row, the finish line that waits for
// the pit stop, and the race distance that grows until then.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Entity.h"
#include "core/ICar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Random.h"
#include "platform/scene/Find.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/FinishLine.h"
#include "support/SceneTestContext.h"
#include "tutorial/TutorialFinishLine.h"
#include "tutorial/TutorialPlayerProgressTracker.h"
#include "tutorial/TutorialSpawner.h"

namespace {

// A car that only remembers where the grid put it, switched on as the grid sets it up.
class GridCar : public Entity, public ICar {
 public:
  bool IsOnPitstop() const override { return false; }
  bool IsHit() const override { return false; }
  void StartRace() override {}
  void InitCar() override {
    SceneTestContext::Record("InitCar " + gameObject()->Name());
    gameObject()->SetActive(true);
  }
  void SetCarPosition(Vec3 pos) override { _slot = pos; }
  float GetPointOnPath() const override { return _slot.z; }
  Vec3 Slot() const { return _slot; }
  static void Describe(TypeInfo<GridCar>&) {}

 private:
  Vec3 _slot{-1.0f};
};

// Three slots 6 apart across the road, six rows 12 apart; the template's copies are
// the tutorial cars, `cars` of them (0: none).
std::string GridScene(int cars) {
  return R"({"objects": [
    {"name": "Player", "components": [{"type": "GridCar"}]},
    {"name": "Template", "active": false, "components": [{"type": "GridCar"}]},
    {"name": "Grid", "components": [{"type": "TutorialSpawner", "_carPlayer": "Player",
      "_carAITemplate": )" +
         std::string(cars > 0 ? R"("Template")" : "null") + R"(, "_rowCount": 3, "_placeCount": 6,
      "_enemyCarCount": )" +
         std::to_string(cars) + R"(, "_rowDistance": 6, "_placeDistance": 12}]}]})";
}

struct Grid {
  explicit Grid(int cars) {
    Registry::Global().Component<GridCar>("GridCar");
    ctx.Load(GridScene(cars));
    spawner = ctx.Get<TutorialSpawner>("Grid");
    spawner->Initialize();
  }
  SceneTestContext ctx;
  TutorialSpawner* spawner = nullptr;
};

// Row 2 full, rows 3 to 5 with their fixed gaps (slot 0, the last, slot 1): nine slots.
const std::vector<Vec3> kFreeSlots = {{-6, 0, 24}, {0, 0, 24}, {6, 0, 24},  // row 2
                                      {0, 0, 36},  {6, 0, 36},              // row 3, slot 0 empty
                                      {-6, 0, 48}, {0, 0, 48},   // row 4, the last slot empty
                                      {-6, 0, 60}, {6, 0, 60}};  // row 5, slot 1 empty

TEST(TutorialSpawnerTest, ThePlayerStartsAloneWithAnEmptyRowBeforeTheField) {
  for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    Random::Seed(static_cast<uint32_t>(
        seed));  // rows 0 and 1 draw their gaps; the field's slots never change
    Grid g(0);
    EXPECT_EQ(g.spawner->OpenSet(), kFreeSlots);
    EXPECT_EQ(g.ctx.Get<GridCar>("Player")->Slot(), Vec3(0, 0, 0));
    const std::map<int, int>& gaps = g.spawner->SkippedPlacesInRows();
    EXPECT_EQ(gaps.count(0) + gaps.count(2), 0u);
    EXPECT_EQ(gaps.at(3), 0);
    EXPECT_EQ(gaps.at(4), 2);
    EXPECT_EQ(gaps.at(5), 1);
  }
}

TEST(TutorialSpawnerTest, EachTutorialCarTakesTheNextFreeSlot) {
  Grid g(4);
  std::vector<Vec3> slots;
  for (GridCar* car : FindObjectsOfType<GridCar>())
    if (car->gameObject()->Name() != "Player") slots.push_back(car->Slot());
  EXPECT_EQ(slots, std::vector<Vec3>(kFreeSlots.begin(), kFreeSlots.begin() + 4));
  EXPECT_EQ(g.spawner->OpenSet(), std::vector<Vec3>(kFreeSlots.begin() + 4, kFreeSlots.end()));
  EXPECT_EQ(SceneTestContext::Events().front(), "InitCar Player");
  EXPECT_EQ(SceneTestContext::Events().size(), 5u);
}

// The line at z = 0 and a lap of the straight path is 200 long. The player's car has a
// body and a pit sensor, as on the track: both touch the line at one pass.
const char* kFinishScene = R"({"objects": [
  {"name": "Path", "components": [{"type": "SplinePath", "_points":
    [[0,0,0],[0,0,100],[0,0,200],[50,0,200],[50,0,0]]}]},
  {"name": "Probe", "components": [{"type": "FinishProbeTutorial"}]},
  {"name": "Finish", "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [30, 10, 2]},
    {"type": "TutorialFinishLine", "_lapCount": 1,
     "_onRaceFinished": [{"target": "Probe", "component": "FinishProbeTutorial", "method": "OnRaceFinished"}]}]},
  {"name": "Places", "components": [{"type": "TutorialPlayerProgressTracker", "_player": "Player",
    "_path": "Path", "_finishLine": "Finish"}]},
  {"name": "Player", "position": [0, 0, -20], "components": [{"type": "CarPlayer"}], "children": [
    {"name": "Body", "components": [{"type": "Rigidbody", "_isKinematic": true},
                                    {"type": "BoxCollider", "_size": [2, 1.2, 4]}]},
    {"name": "Sensor", "components": [{"type": "Rigidbody", "_isKinematic": true},
                                      {"type": "BoxCollider", "_isTrigger": true, "_size": [1, 1, 1]}]}]}
]})";

class FinishProbeTutorial : public Behaviour {
 public:
  void OnRaceFinished() { SceneTestContext::Record("scene event"); }
  static void Describe(TypeInfo<FinishProbeTutorial>& t) {
    t.Method("OnRaceFinished", &FinishProbeTutorial::OnRaceFinished);
  }
};

struct TutorialRace {
  TutorialRace() {
    Registry::Global().Component<FinishProbeTutorial>("FinishProbeTutorial");
    ctx.Load(kFinishScene);
    player = ctx.Get<CarPlayer>("Player");
    line = ctx.Get<TutorialFinishLine>("Finish");
    tracker = ctx.Get<TutorialPlayerProgressTracker>("Places");
    finished = FinishLine::RaceFinished.Subscribe([] { SceneTestContext::Record("RaceFinished"); });
    ctx.Step(2);
  }
  // The player's car at path distance `distance` passes through the line.
  void Cross(float distance) {
    player->SetCarPosition(Vec3(0, 0, distance));
    Transform* t = player->transform();
    t->SetPosition(Vec3(0, 0, 0));
    ctx.Step(3);
    t->SetPosition(Vec3(0, 0, -20));
    ctx.Step(3);
  }
  SceneTestContext ctx;
  CarPlayer* player = nullptr;
  TutorialFinishLine* line = nullptr;
  TutorialPlayerProgressTracker* tracker = nullptr;
  Subscription finished;
};

// Crossings at these lap distances, the pit stop done after the crossing numbered
// `pitAfter` (0: before the first, -1: never); the race ends at crossing `endsAt` (0: not).
struct CrossingCase {
  const char* name;
  int crossings;
  int pitAfter;
  int endsAt;
};
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class TutorialFinishLineTest : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(TutorialFinishLineTest, EndsOnceOnACrossingAfterThePitStop) {
  const CrossingCase& c = GetParam();
  TutorialRace r;
  for (int k = 1; k <= c.crossings; ++k) {
    SCOPED_TRACE(k);
    if (c.pitAfter == k - 1) PlayerStats::SetHasBeenToPitstop(true);
    r.Cross(10.0f + 200.0f * static_cast<float>(k - 1));
    const bool ended = c.endsAt > 0 && k >= c.endsAt;
    EXPECT_EQ(r.line->LapsFinished(), ended ? c.endsAt : k);
    const std::vector<std::string> announced = {"RaceFinished", "scene event"};
    EXPECT_EQ(SceneTestContext::Events(), ended ? announced : std::vector<std::string>());
    EXPECT_EQ(PlayerStats::FinishedRaceCount(), ended ? 1 : 0);
    EXPECT_EQ(PlayerStats::HasFinishedTutorialRace(), ended);
  }
}

INSTANTIATE_TEST_SUITE_P(Crossings, TutorialFinishLineTest,
                         ::testing::Values(CrossingCase{"NoPitStop", 3, -1, 0},
                                           CrossingCase{"PitStopBeforeTheStart", 2, 0, 2},
                                           CrossingCase{"PitStopInTheFirstLap", 4, 1, 2},
                                           CrossingCase{"PitStopInTheSecondLap", 4, 2, 3}),
                         [](const ::testing::TestParamInfo<CrossingCase>& i) {
                           return std::string(i.param.name);
                         });

TEST(TutorialFinishLineSceneTest, CrossingInThePitStopIsNoCrossing) {
  TutorialRace r;
  r.Cross(10);
  PlayerStats::SetHasBeenToPitstop(true);
  r.player->GoToPitstop();
  r.Cross(210);
  EXPECT_EQ(r.line->LapsFinished(), 1);
  EXPECT_TRUE(SceneTestContext::Events().empty());
  r.player->ReturnFromPitStop();
  r.Cross(410);
  EXPECT_EQ(SceneTestContext::Events(), (std::vector<std::string>{"RaceFinished", "scene event"}));
}

// Before the pit stop the race distance grows by a lap whenever the player reaches it,
// and the share drops with it; after the pit stop it stays.
TEST(TutorialProgressTest, TheRaceDistanceGrowsUntilThePitStop) {
  struct Step {
    float distance;
    bool pitDone;
    float laps;  // the race distance afterwards, in laps
  };
  TutorialRace r;
  const float lap = r.tracker->PathLength();
  ASSERT_GT(lap, 0.0f);
  EXPECT_EQ(r.line->PathLength(), lap);
  for (const Step s : {Step{0.5f, false, 1}, Step{0.99f, false, 1}, Step{1.0f, false, 2},
                       Step{1.5f, false, 2}, Step{2.2f, false, 3}, Step{3.5f, true, 3}}) {
    SCOPED_TRACE(s.distance);
    PlayerStats::SetHasBeenToPitstop(s.pitDone);
    r.player->SetCarPosition(Vec3(0, 0, s.distance * lap));
    r.ctx.Step(1);
    EXPECT_FLOAT_EQ(r.tracker->PathLength(), s.laps * lap);
    EXPECT_FLOAT_EQ(r.line->PathLength(), s.laps * lap);
    EXPECT_FLOAT_EQ(r.tracker->Progress(), s.distance / s.laps);
  }
}

}  // namespace
