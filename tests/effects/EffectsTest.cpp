// Particle systems, lights and audio listeners through the runtime.
#include <gtest/gtest.h>

#include "platform/effects/AudioListener.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/effects/Light.h"
#include "platform/effects/ParticleSystem.h"
#include "support/SceneTestContext.h"

namespace {

// Both arguments are pasted into the JSON as they are. The fields follow a comma and so can't be
// empty, while a pose comes right after the name and must start with its own comma.
std::string Scene(const std::string& fields, const std::string& pose = "") {
  return R"({"objects": [{"name": "Fx")" + pose +
         R"(, "components": [{"type": "ParticleSystem", )" + fields + "}]}]}";
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The returned pointer belongs to the loaded scene and is valid only while the component exists.
  ParticleSystem* Load(const std::string& fields, const std::string& pose = "") {
    ctx.Load(Scene(fields, pose));
    return ctx.Get<ParticleSystem>("Fx");
  }
  SceneTestContext ctx;
};

TEST_F(ParticleSystemTest, PlayStopAndPlayingFollowEmissionAndLiveParticles) {
  ParticleSystem* fx = Load(R"("_playOnAwake": false, "_rateOverTime": 50, "_startLifetime": 1)");
  ctx.Step(5);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_EQ(fx->ParticleCount(), 0);

  fx->Play();
  EXPECT_TRUE(fx->IsPlaying());
  ctx.Step(10);  // 0.2 s at 50 a second
  EXPECT_NEAR(fx->ParticleCount(), 10, 1);

  // Stopping ends emission at once; what was emitted lives out its life.
  fx->Stop();
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_TRUE(fx->IsAlive());
  const int left = fx->ParticleCount();
  // After another 0.2 s the oldest particle is about 0.4 s into its 1 s life, so none may have
  // died, and a changed count would mean emission went on.
  ctx.Step(10);
  EXPECT_EQ(fx->ParticleCount(), left);
  // 0.9 s more brings even the youngest particle past its one-second life.
  ctx.Step(45);
  EXPECT_EQ(fx->ParticleCount(), 0);
  EXPECT_FALSE(fx->IsAlive());

  fx->Play();
  ctx.Step(10);
  // With true, the live particles are removed at once instead of living out their time.
  fx->Stop(true);
  EXPECT_EQ(fx->ParticleCount(), 0);
}

// One stop action and the state its object should be in once the last particle has died.
struct FinishCase {
  const char* name;
  const char* stopAction;
  bool activeAfter, existsAfter;
};
// Makes gtest print the case's name in its messages instead of the struct's raw bytes.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class ParticleFinishTest : public ParticleSystemTest,
                           public ::testing::WithParamInterface<FinishCase> {};

TEST_P(ParticleFinishTest, AOneShotSystemActsWhenItsLastParticleDies) {
  const FinishCase& c = GetParam();
  ParticleSystem* fx = Load(std::string(R"("_looping": false, "_duration": 0.2, "_rateOverTime": 0,
      "_burst": 5, "_startLifetime": 0.5, "_stopAction": ")") +
                            c.stopAction + "\"");
  ctx.Step();
  EXPECT_EQ(fx->ParticleCount(), 5);
  ctx.Step(20);  // 0.42 s: emission is over, the particles still live
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_FALSE(fx->IsEmitting());
  EXPECT_TRUE(ctx.Find("Fx")->ActiveSelf());
  // This brings the total to 31 steps, or 0.62 s, past the burst's 0.5 s life.
  ctx.Step(10);
  GameObject* go = ctx.Find("Fx");
  EXPECT_EQ(go != nullptr, c.existsAfter);
  // After "Destroy" the component is gone with its object, so fx may only be read inside this
  // branch.
  if (go) {
    EXPECT_EQ(go->ActiveSelf(), c.activeAfter);
    EXPECT_FALSE(fx->IsPlaying());
  }
}

INSTANTIATE_TEST_SUITE_P(StopActions, ParticleFinishTest,
                         ::testing::Values(FinishCase{"None", "None", true, true},
                                           FinishCase{"Disable", "Disable", false, true},
                                           FinishCase{"Destroy", "Destroy", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With nobody to see them (a run without a window) particles only age: a system counts
// them, ends and switches its object off on the very frames a seen one does.
TEST(UnseenParticlesTest, EndWhenSeenOnesDo) {
  // The seen flag is static and outlives this test, so the destructor puts it back however the
  // test is left.
  struct SeenAgain {
    ~SeenAgain() { EffectsSystem::SetSeen(true); }
  } restore;
  // Indexed by the bool itself: frames[0] holds the unseen run, frames[1] the seen one.
  std::vector<std::pair<int, bool>> frames[2];
  for (const bool seen : {true, false}) {
    EffectsSystem::SetSeen(seen);
    SceneTestContext ctx;
    // The burst of 5 plus 30 a second for 0.2 s would make 11 particles, so the cap of 8 is also
    // exercised in both runs.
    ctx.Load(Scene(R"("_looping": false, "_duration": 0.2, "_rateOverTime": 30, "_burst": 5,
        "_startLifetime": 0.5, "_maxParticles": 8, "_stopAction": "Disable")"));
    const ParticleSystem* fx = ctx.Get<ParticleSystem>("Fx");
    // Forty steps are 0.8 s, longer than the 0.2 s of emission plus the 0.5 s life, so the
    // recording includes the switch-off.
    for (int i = 0; i < 40; ++i) {
      ctx.Step();
      frames[seen].emplace_back(fx->ParticleCount(), ctx.Find("Fx")->ActiveSelf());
    }
  }
  EXPECT_EQ(frames[false], frames[true]);
  // This and the next check make sure the matching histories aren't both empty of events:
  // particles did appear, and the object did switch off.
  EXPECT_EQ(frames[true].front().first, 5);
  EXPECT_FALSE(frames[true].back().second);
}

TEST_F(ParticleSystemTest, AHiddenPuffShownAgainPlaysAgain) {
  ParticleSystem* fx = Load(R"("_looping": false, "_duration": 0.1, "_rateOverTime": 0,
      "_burst": 3, "_startLifetime": 0.2, "_stopAction": "Disable")");
  ctx.Step(20);
  ASSERT_FALSE(ctx.Find("Fx")->ActiveSelf());
  ctx.Find("Fx")->SetActive(true);
  // No call to Play is made; activating the object alone restarts the system, and the burst
  // follows in the next step.
  EXPECT_TRUE(fx->IsPlaying());
  ctx.Step();
  EXPECT_EQ(fx->ParticleCount(), 3);
  ctx.Step(20);
  EXPECT_FALSE(ctx.Find("Fx")->ActiveSelf());
}

TEST_F(ParticleSystemTest, ParticlesFlyFallAndChangeOverTheirLife) {
  ParticleSystem* fx = Load(R"("_rateOverTime": 0, "_burst": 1, "_looping": false, "_duration": 10,
      "_startSpeed": 10, "_spreadAngle": 0, "_gravityModifier": 1, "_startLifetime": 2,
      "_startSize": 1, "_endSize": 3, "_startColor": [1, 0, 0, 1], "_endColor": [0, 0, 1, 0],
      "_simulationSpace": "World")",
                            R"(, "position": [5, 0, 0])");
  ctx.Step();    // emitted at the frame's end, at the object
  ctx.Step(50);  // one second of flight
  ASSERT_EQ(fx->ParticleCount(), 1);
  const Particle& p = fx->Particles()[0];
  const Vec3 at = fx->WorldPosition(p);
  EXPECT_NEAR(at.x, 5.0f, 1e-4f);
  // The formula gives 10 - 4.905 = 5.095. The wide tolerance leaves room for stepwise integration,
  // which at 0.02 s a step can be off by about 0.1.
  EXPECT_NEAR(at.y, 10.0f - 0.5f * 9.81f, 0.15f);  // straight up, slowed by gravity
  // One second of a two-second life is the midpoint, so size goes from 1 towards 3 and stands at
  // 2, and each changing colour channel stands at 0.5.
  EXPECT_NEAR(p.size, 2.0f, 1e-3f);                // halfway through its life
  EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.b, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  // Simulated in the world, a particle stays where it is when the emitter moves.
  ctx.Find("Fx")->transform()->SetPosition({100, 0, 0});
  EXPECT_NEAR(fx->WorldPosition(fx->Particles()[0]).x, 5.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObject) {
  // No simulation space is given, so this covers the default. With no speed the particle stays at
  // the emitter's origin, and its world position equals the object's.
  ParticleSystem* fx =
      Load(R"("_rateOverTime": 0, "_burst": 1, "_startSpeed": 0, "_startLifetime": 5)");
  ctx.Step(2);
  ctx.Find("Fx")->transform()->SetPosition({0, 0, 30});
  EXPECT_EQ(fx->WorldPosition(fx->Particles()[0]), Vec3(0, 0, 30));
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleCap) {
  // 0.2 s at 1000 a second asks for 200 particles. None dies within its 5 s life, so the cap alone
  // holds the count at 25.
  ParticleSystem* fx = Load(R"("_rateOverTime": 1000, "_maxParticles": 25, "_startLifetime": 5)");
  ctx.Step(10);
  EXPECT_EQ(fx->ParticleCount(), 25);
}

TEST(LightAndListenerTest, SwitchOnAndOffAndReadTheirFields) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [
    {"name": "Sun", "rotation": [50, 30, 0],
     "components": [{"type": "Light", "_color": "#fff4e0", "_intensity": 1.2}]},
    {"name": "RaceCamera", "components": [{"type": "AudioListener"}]},
    {"name": "PitCamera", "components": [{"type": "AudioListener", "enabled": false}]}]})");
  Light* sun = ctx.Get<Light>("Sun");
  EXPECT_FLOAT_EQ(sun->Intensity(), 1.2f);
  // The blue byte e0 is 224.
  EXPECT_NEAR(sun->GetColor().b, 224.0f / 255.0f, 1e-3f);
  // A light shines along its object's forward axis, which is (0, 0, 1) turned by the rotation.
  EXPECT_LT(Distance(sun->Direction(), EulerToQuat({50, 30, 0}) * Vec3(0, 0, 1)), 1e-5f);
  sun->SetEnabled(false);
  EXPECT_FALSE(sun->Enabled());

  auto* race = ctx.Get<AudioListener>("RaceCamera");
  auto* pit = ctx.Get<AudioListener>("PitCamera");
  EXPECT_EQ(AudioListener::Active(), race);
  // The active listener is switched off before the other is switched on, so the two are never
  // enabled together.
  race->SetEnabled(false);
  pit->SetEnabled(true);
  EXPECT_EQ(AudioListener::Active(), pit);
}

}  // namespace
