// The start lamps' timing and restart, and the race start: every car released, the
// camera let go with its rate ramping from 0, and the camera listening for the rest of
// the race whichever of the two was created first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Entity.h"
#include "core/ICar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "platform/time/Time.h"
#include "player/CarPlayer.h"
#include "player/FollowLerp.h"
#include "race/FinishLine.h"
#include "race/RaceStarter.h"
#include "race/TrafficLights.h"
#include "support/SceneTestContext.h"

namespace {

// Records when the lamps' sequence ended.
class LightsProbe : public Behaviour {
 public:
  void Record() { SceneTestContext::Record("lights on at " + std::to_string(Time::GameTime())); }
  static void Describe(TypeInfo<LightsProbe>& t) { t.Method("Record", &LightsProbe::Record); }
};

// A car that only counts its releases.
class CountingCar : public Entity, public ICar {
 public:
  int starts = 0;
  bool IsOnPitstop() const override { return false; }
  bool IsHit() const override { return false; }
  void StartRace() override { ++starts; }
  void InitCar() override {}
  void SetCarPosition(Vec3) override {}
  float GetPointOnPath() const override { return 0; }
};

void RegisterTestTypes() {
  Registry::Global().Component<CountingCar>("CountingCar");
  Registry::Global().Component<LightsProbe>("LightsProbe");
}

const char* kLights = R"({"objects": [
  {"name": "Probe", "components": [{"type": "LightsProbe"}]},
  {"name": "Lamp1"}, {"name": "Lamp2"}, {"name": "Lamp3"},
  {"name": "Lights", "components": [{"type": "TrafficLights",
    "_trafficLights": ["Lamp1", "Lamp2", "Lamp3"], "_timeBetweenSwitch": 1,
    "OnLightsOn": [{"target": "Probe", "component": "LightsProbe", "method": "Record"}]}]}
]})";

class TrafficLightsTest : public ::testing::Test {
 protected:
  TrafficLightsTest() {
    RegisterTestTypes();
    ctx.Load(kLights);
    lights = ctx.Get<TrafficLights>("Lights");
  }
  // Which lamps are lit, as "1.3" style text.
  std::string Lit() const {
    std::string s;
    for (const char* name : {"Lamp1", "Lamp2", "Lamp3"})
      s += ctx.Find(name)->ActiveSelf() ? "1" : ".";
    return s;
  }
  SceneTestContext ctx;
  TrafficLights* lights = nullptr;
  static constexpr float kDt = 0.25f;  // exact in binary: waits end on a frame boundary
};

TEST_F(TrafficLightsTest, LampsComeOnOneSecondApartAndTheEventOneSecondAfterTheLast) {
  EXPECT_EQ(Lit(), "...");  // dark from the start
  lights->SwitchOnLights();
  struct Moment {
    int frames;  // of 0.25 s since the call
    const char* lit;
    size_t events;
  };
  const Moment moments[] = {{0, "1..", 0}, {3, "1..", 0},  {4, "11.", 0},  {7, "11.", 0},
                            {8, "111", 0}, {11, "111", 0}, {12, "111", 1}, {40, "111", 1}};
  int stepped = 0;
  for (const Moment& m : moments) {
    ctx.Step(m.frames - stepped, kDt);
    stepped = m.frames;
    SCOPED_TRACE(m.frames);
    EXPECT_EQ(Lit(), m.lit);
    EXPECT_EQ(SceneTestContext::Events().size(), m.events);
  }
  EXPECT_EQ(SceneTestContext::Events(), std::vector<std::string>{"lights on at 3.000000"});
}

TEST_F(TrafficLightsTest, ALampAlreadyOnIsSkippedWithoutAPause) {
  ctx.Find("Lamp2")->SetActive(true);
  lights->SwitchOnLights();
  EXPECT_EQ(Lit(), "11.");
  ctx.Step(4, kDt);
  EXPECT_EQ(Lit(), "111");
  ctx.Step(4, kDt);
  EXPECT_EQ(SceneTestContext::Events(), std::vector<std::string>{"lights on at 2.000000"});
}

TEST_F(TrafficLightsTest, SwitchingOnAgainRestartsAndSkipsTheLitLamps) {
  lights->SwitchOnLights();
  ctx.Step(6, kDt);  // 1.5 s: two lamps lit, the first sequence waiting
  EXPECT_EQ(Lit(), "11.");
  lights->SwitchOnLights();
  EXPECT_EQ(Lit(), "111");  // lamps 1 and 2 skipped at once, lamp 3 now
  ctx.Step(20, kDt);
  // One event, one interval after the restart lit the last lamp; the first run is gone.
  EXPECT_EQ(SceneTestContext::Events(), std::vector<std::string>{"lights on at 2.500000"});
}

// A starter and a camera, in either order, and cars: two active, one on a switched-off
// object.
std::string StartScene(bool cameraFirst) {
  const std::string camera = R"(
    {"name": "Target", "position": [0, 0, 30]},
    {"name": "Camera", "components": [{"type": "FollowLerp", "_target": "Target",
      "_carRoot": "Target", "_lerpValue": 5}]},)";
  const std::string starter = R"(
    {"name": "Starter", "components": [{"type": "RaceStarter", "_cameraFollow": "Camera"}]},)";
  return R"({"objects": [)" + (cameraFirst ? camera + starter : starter + camera) + R"(
    {"name": "CarA", "components": [{"type": "CountingCar"}]},
    {"name": "CarB", "components": [{"type": "CountingCar"}]},
    {"name": "Parked", "active": false, "components": [{"type": "CountingCar"}]}
  ]})";
}

class RaceStarterTest : public ::testing::TestWithParam<bool> {
 protected:
  RaceStarterTest() {
    RegisterTestTypes();
    ctx.Load(StartScene(GetParam()));
    starter = ctx.Get<RaceStarter>("Starter");
    cam = ctx.Get<FollowLerp>("Camera");
    camera = ctx.Find("Camera")->transform();
  }
  int Starts(const char* car) const { return ctx.Get<CountingCar>(car)->starts; }
  SceneTestContext ctx;
  RaceStarter* starter = nullptr;
  FollowLerp* cam = nullptr;
  Transform* camera = nullptr;
};

TEST_P(RaceStarterTest, CameraStandsStillUntilTheStart) {
  EXPECT_FALSE(cam->Enabled());
  ctx.Step(60, 1.0f / 60.0f);
  EXPECT_EQ(camera->Position(), Vec3(0));
}

TEST_P(RaceStarterTest, StartReleasesEveryActiveCarOnceAndTheCameraFromRateZero) {
  int raised = 0;
  auto sub = starter->RaceStarted.Subscribe([&] {
    ++raised;
    EXPECT_EQ(Starts("CarA"), 1);  // raised after the cars and the camera
    EXPECT_TRUE(cam->Enabled());
  });
  starter->StartRace();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Starts("CarA"), 1);
  EXPECT_EQ(Starts("CarB"), 1);
  EXPECT_EQ(Starts("Parked"), 0);
  EXPECT_EQ(cam->LerpValue(), 0.0f);

  const float dt = 1.0f / 60.0f;
  ctx.Step(1, dt);
  const float rate = Lerp(0.0f, 5.0f, dt * 3.0f);
  EXPECT_FLOAT_EQ(cam->LerpValue(), rate);
  EXPECT_NEAR(camera->Position().z, 30.0f * rate * dt, 1e-5f);
  ctx.Step(600, dt);
  EXPECT_GE(cam->LerpValue(), 4.9f);
}

// The starter disables the camera at its creation; the camera must still react to the
// pit stop and to the finish during the race.
TEST_P(RaceStarterTest, CameraReactsToPitStopAndFinishAfterTheStart) {
  starter->StartRace();
  const float dt = 1.0f / 60.0f;
  ctx.Step(600, dt);
  const float cruising = cam->LerpValue();
  CarPlayer::OnPistopSwitched.Invoke(true);
  ctx.Step(1, dt);
  EXPECT_LT(cam->LerpValue(), cruising);
  ctx.Step(60, dt);  // a pit stop lasts far longer than the ramp down
  CarPlayer::OnPistopSwitched.Invoke(false);
  ctx.Step(600, dt);
  EXPECT_GE(cam->LerpValue(), 4.9f);

  FinishLine::RaceFinished.Invoke();
  EXPECT_TRUE(cam->IsRaceFinished());
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, RaceStarterTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "CameraFirst" : "StarterFirst";
});

}  // namespace
