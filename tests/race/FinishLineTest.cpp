// The finish line: the race distance rule, the pit stop, computer cars, one announcement
// per race however often the player's car touches the line, and one line per scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Entity.h"
#include "core/ICar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/FinishLine.h"
#include "support/SceneTestContext.h"

namespace {

// Listens to the line's scene event.
class FinishProbe : public Behaviour {
 public:
  void OnRaceFinished() {
    SceneTestContext::Record("scene event, races " +
                             std::to_string(PlayerStats::FinishedRaceCount()));
  }
  static void Describe(TypeInfo<FinishProbe>& t) {
    t.Method("OnRaceFinished", &FinishProbe::OnRaceFinished);
  }
};

// A computer car far beyond the race distance.
class FarCar : public Entity, public ICar {
 public:
  bool IsOnPitstop() const override { return false; }
  bool IsHit() const override { return false; }
  void StartRace() override {}
  void InitCar() override {}
  void SetCarPosition(Vec3) override {}
  float GetPointOnPath() const override { return 1e6f; }
};

// The line across the road at z = 0; the cars wait behind it. The player's car has a
// body and a sensor, switched off unless a test wants both to touch the line together.
const char* kScene = R"({"objects": [
  {"name": "Probe", "components": [{"type": "FinishProbe"}]},
  {"name": "Finish", "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [30, 10, 2]},
    {"type": "FinishLine", "_lapCount": 3, "_pathLength": 2400,
     "_onRaceFinished": [{"target": "Probe", "component": "FinishProbe", "method": "OnRaceFinished"}]}]},
  {"name": "Player", "position": [0, 0, -20], "components": [{"type": "CarPlayer"}], "children": [
    {"name": "Body", "components": [{"type": "Rigidbody", "_isKinematic": true},
                                    {"type": "BoxCollider", "_size": [2, 1.2, 4]}]},
    {"name": "Sensor", "active": false, "components": [{"type": "Rigidbody", "_isKinematic": true},
                                      {"type": "BoxCollider", "_isTrigger": true, "_size": [3, 2, 5]}]}]},
  {"name": "Computer", "position": [8, 0, -20], "components": [{"type": "FarCar"}], "children": [
    {"name": "Body", "components": [{"type": "Rigidbody", "_isKinematic": true},
                                    {"type": "BoxCollider", "_size": [2, 1.2, 4]}]}]}
]})";

// The scene with the test's view of it.
struct Race {
  Race() {
    Registry::Global().Component<FinishProbe>("FinishProbe");
    Registry::Global().Component<FarCar>("FarCar");
    ctx.Load(kScene);
    player = ctx.Get<CarPlayer>("Player");
    races = PlayerStats::FinishedRaceCount();
    finished = FinishLine::RaceFinished.Subscribe([] {
      SceneTestContext::Record("RaceFinished, races " +
                               std::to_string(PlayerStats::FinishedRaceCount()));
    });
    ctx.Step(2);
  }
  // Drives a car's root onto the line (or back behind it) and lets physics see it.
  void MoveTo(const char* car, float z) {
    Transform* t = ctx.Find(car)->transform();
    t->SetPosition(Vec3(t->Position().x, 0, z));
    ctx.Step(3);
  }
  void CrossAt(float distance) {
    player->SetCarPosition(Vec3(0, 0, distance));
    MoveTo("Player", 0);
  }
  std::vector<std::string> Announced() const {
    const std::string before = std::to_string(races);
    return {"RaceFinished, races " + before, "scene event, races " + before};
  }
  SceneTestContext ctx;
  CarPlayer* player = nullptr;
  int races = 0;
  Subscription finished;
};

TEST(FinishLineTest, ThePlayerFinishesOnlyAtOrBeyondTheRaceDistance) {
  struct Case {
    float distance;
    bool finishes;
  };
  for (const Case c : {Case{0, false}, Case{1600, false}, Case{2399.99f, false}, Case{2400, true},
                       Case{2400.01f, true}, Case{3100, true}}) {
    SCOPED_TRACE(c.distance);
    Race r;
    r.CrossAt(c.distance);
    EXPECT_EQ(SceneTestContext::Events(), c.finishes ? r.Announced() : std::vector<std::string>{});
    EXPECT_EQ(PlayerStats::FinishedRaceCount(), r.races + (c.finishes ? 1 : 0));
  }
}

// The announcement, in order: the process-wide event, the scene event, then the count.
TEST(FinishLineTest, AnnouncesTheEventThenTheSceneEventThenCountsTheRace) {
  Race r;
  r.CrossAt(2400);
  EXPECT_EQ(SceneTestContext::Events(), r.Announced());
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), r.races + 1);
}

// A late hit can spin the finished car back into the line: the race still ends once,
// and counts (and, later, pays) once.
TEST(FinishLineTest, TouchingTheLineAgainAfterFinishingAnnouncesNothing) {
  Race r;
  r.CrossAt(2400);
  for (float distance : {2450.0f, 2500.0f}) {
    r.MoveTo("Player", -20);
    r.CrossAt(distance);
  }
  EXPECT_EQ(SceneTestContext::Events(), r.Announced());
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), r.races + 1);
}

TEST(FinishLineTest, BodyAndSensorTouchingTogetherAnnounceOnce) {
  Race r;
  r.ctx.Find("Player/Sensor")->SetActive(true);
  r.CrossAt(2400);
  EXPECT_EQ(SceneTestContext::Events(), r.Announced());
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), r.races + 1);
}

TEST(FinishLineTest, AnEarlierLapLeavesTheFinishForTheLastOne) {
  Race r;
  r.CrossAt(1600);
  EXPECT_TRUE(SceneTestContext::Events().empty());
  r.MoveTo("Player", -20);
  r.CrossAt(2400);
  EXPECT_EQ(SceneTestContext::Events(), r.Announced());
}

TEST(FinishLineTest, CrossingInThePitStopDoesNothing) {
  Race r;
  r.player->GoToPitstop();
  r.CrossAt(2500);
  EXPECT_TRUE(SceneTestContext::Events().empty());
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), r.races);

  r.player->ReturnFromPitStop();  // back on the track, the next crossing ends the race
  r.MoveTo("Player", -20);
  r.CrossAt(2500);
  EXPECT_EQ(SceneTestContext::Events(), r.Announced());
}

TEST(FinishLineTest, AComputerCarNeverFinishesHere) {
  Race r;
  r.MoveTo("Computer", 0);
  EXPECT_TRUE(SceneTestContext::Events().empty());
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), r.races);
}

TEST(FinishLineTest, RaisingTheEventAloneNeitherFiresTheSceneEventNorCounts) {
  Race r;
  FinishLine::Instance()->RaiseRaceFinishedEvent();
  EXPECT_EQ(SceneTestContext::Events(),
            std::vector<std::string>{"RaceFinished, races " + std::to_string(r.races)});
  EXPECT_EQ(PlayerStats::FinishedRaceCount(), r.races);
}

TEST(FinishLineTest, ASecondLineRemovesItselfAndTheFirstStays) {
  Race r;
  FinishLine* first = FinishLine::Instance();
  ASSERT_EQ(first, r.ctx.Get<FinishLine>("Finish"));
  r.ctx.Load(R"({"objects": [{"name": "Second", "components": [{"type": "FinishLine"}]}]})",
             "second.json");
  r.ctx.Step(1);
  EXPECT_EQ(r.ctx.Find("Second"), nullptr);
  EXPECT_EQ(FinishLine::Instance(), first);
}

TEST(FinishLineSceneTest, TheNextRaceScenesLineTakesThePlace) {
  {
    SceneTestContext first;
    first.Load(R"({"objects": [{"name": "Finish", "components": [{"type": "FinishLine"}]}]})");
    ASSERT_NE(FinishLine::Instance(), nullptr);
  }
  EXPECT_EQ(FinishLine::Instance(), nullptr);  // gone with its scene
  SceneTestContext next;
  next.Load(R"({"objects": [{"name": "Finish", "components": [{"type": "FinishLine"}]}]})");
  EXPECT_EQ(FinishLine::Instance(), next.Get<FinishLine>("Finish"));
}

TEST(FinishLineSceneTest, TheRaceDistanceIsNeverNegative) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "Finish", "components": [{"type": "FinishLine"}]}]})");
  FinishLine::Instance()->SetPathLength(-5);
  EXPECT_EQ(FinishLine::Instance()->PathLength(), 0.0f);
  FinishLine::Instance()->SetPathLength(2700);
  EXPECT_EQ(FinishLine::Instance()->PathLength(), 2700.0f);
}

}  // namespace
