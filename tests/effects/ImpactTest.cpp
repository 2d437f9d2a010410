// A hit on the player's car in the shipped race, frame by frame: sparks burst on the side
// the other car came from, the chase camera shakes for a moment and settles (not at all
// with reduced motion), tire smoke trails the spin, and the car's model is never out of
// sight for more than a short blink. A worn car's gauges warn before it can pit.
#include "effects/ImpactEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GaugeWarning.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "player/CarHealth.h"
#include "player/CarPlayer.h"
#include "progress/GameSettings.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLongestBlink = 8;  // frames at 60 a second the car may be out of sight

class ShippedRaceFeedback : public ::testing::Test {
 protected:
  ShippedRaceFeedback() : ctx(PITLANE_CONTENT_DIR) {
    Input::Reset();
    Canvas::SetScreenSize(1080, 1920);
    PlayerStats::SetHasFinishedTutorialRace(true);
    PlayerStats::SetIsFirstPlaySession(false);
    SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
    SceneManager::LoadSceneFile("scenes/track-coast.json");
    ctx.Step(1, kDt);
    ctx.Simulate(5.0f, kDt);
    // The steering card waits for a first drag.
    const Vec2 at(540, 400);
    Input::FeedTouch(1, TouchPhase::Began, at);
    ctx.Step(2, kDt);
    Input::FeedTouch(1, TouchPhase::Ended, at);
    ctx.Simulate(2.0f, kDt);
    car = ctx.Get<CarPlayer>("PlayerCar");
    lens = ctx.Find("ChaseCamera/Lens")->transform();
    sparks = ctx.Get<ParticleSystem>("PlayerCar/Body/Sparks");
    smoke = ctx.Get<ParticleSystem>("PlayerCar/Body/Smoke");
  }
  ~ShippedRaceFeedback() override {
    GameSettings::Reset();
    Input::Reset();
    PlayerStats::Reset();
  }
  bool CarShown() const {
    const GameObject* model = car->CarModel();
    if (!model || !model->ActiveInHierarchy()) return false;
    for (const MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>())
      if (r->IsActiveAndEnabled()) return true;
    return false;
  }
  struct Seen {
    int longestHidden = 0;
    float largestShake = 0;  // units the lens left its rest
    float lastShake = 0;
    int sparksSeen = 0;
    bool smoked = false;
    Vec3 sparksAt{0.0f};  // where the sparks burst
  };
  Seen WatchHit(Vec3 push, int frames) {
    const Vec3 rest = lens->LocalPosition();
    car->GetHit(push);
    Seen seen;
    int hidden = 0;
    for (int i = 0; i < frames; ++i) {
      ctx.Step(1, kDt);
      if (i == 0) seen.sparksAt = sparks->transform()->Position();
      hidden = CarShown() ? 0 : hidden + 1;
      seen.longestHidden = std::max(seen.longestHidden, hidden);
      seen.lastShake = glm::length(lens->LocalPosition() - rest);
      seen.largestShake = std::max(seen.largestShake, seen.lastShake);
      seen.sparksSeen = std::max(seen.sparksSeen, sparks->ParticleCount());
      seen.smoked = seen.smoked || smoke->ParticleCount() > 0;
    }
    return seen;
  }

  SceneTestContext ctx;
  CarPlayer* car = nullptr;
  Transform* lens = nullptr;
  ParticleSystem* sparks = nullptr;
  ParticleSystem* smoke = nullptr;
};

TEST_F(ShippedRaceFeedback, AHitSparksShakesAndTheCarIsNeverGoneLong) {
  ASSERT_TRUE(car && sparks && smoke);
  const Vec3 body = car->Body()->Position();
  const Vec3 right = car->Body()->Right();
  const Seen seen = WatchHit(right, 150);  // pushed right: hit from the left
  EXPECT_GT(seen.sparksSeen, 10);
  EXPECT_LT(glm::dot(seen.sparksAt - body, right), -0.5f);
  EXPECT_TRUE(seen.smoked);
  EXPECT_GT(seen.largestShake, 0.1f);
  EXPECT_LT(seen.lastShake, 1e-4f);  // settled at rest
  EXPECT_LE(seen.longestHidden, kLongestBlink);
  EXPECT_TRUE(CarShown());
}

TEST_F(ShippedRaceFeedback, ReducedMotionKeepsTheCameraStillButTheSparksFly) {
  GameSettings::SetReducedMotion(true);  // as the settings screen sets it
  const Seen seen = WatchHit(car->Body()->Right(), 60);
  EXPECT_EQ(seen.largestShake, 0.0f);
  EXPECT_GT(seen.sparksSeen, 10);
}

TEST_F(ShippedRaceFeedback, AWornCarsGaugesWarnOnceEachBeforeItCanPit) {
  int raised = 0;
  const Subscription sub = GaugeWarning::WarningRaised.Subscribe([&] { ++raised; });
  const char* gauges[] = {"Tires", "Fire", "Fuel"};
  for (const char* g : gauges)
    EXPECT_FALSE(ctx.Get<GaugeWarning>(std::string("RaceUI/InGame/") + g)->IsWarning()) << g;
  CarHealth* health = car->GetCarHealth();
  health->CalculateIntegrity(0.25f * health->MaxTireDurability());
  ctx.Step(2, kDt);
  EXPECT_TRUE(ctx.Find("RaceUI/InGame/Tires/Warn")->ActiveInHierarchy());
  EXPECT_FALSE(ctx.Find("RaceUI/InGame/Fuel/Warn")->ActiveInHierarchy());
  EXPECT_EQ(raised, 1);
  health->CalculateGas(0.25f * health->MaxTankCapacity());
  health->LowerFireHealthTo(0.5f);  // burning
  ctx.Simulate(1.0f, kDt);
  for (const char* g : gauges)
    EXPECT_TRUE(ctx.Get<GaugeWarning>(std::string("RaceUI/InGame/") + g)->IsWarning()) << g;
  EXPECT_EQ(raised, 3);
}

}  // namespace
