// The hit flasher: five blinks, each hiding the model and the driver for a short share,
// with the collider off; a new hit starting over; the car shown while the game stands.
#include "player/HitFlasher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

const char* kScene = R"({"objects": [{"name": "Car", "children": [
  {"name": "Model"}, {"name": "Driver"},
  {"name": "Flasher", "components": [{"type": "BoxCollider", "_size": [2, 1, 4]},
                                     {"type": "HitFlasher", "_driver": "Car/Driver"}]}]}]})";

class HitFlasherTest : public ::testing::Test {
 protected:
  HitFlasherTest() {
    ctx.Load(kScene);
    flasher = ctx.Get<HitFlasher>("Car/Flasher");
    collider = ctx.Get<BoxCollider>("Car/Flasher");
    model = ctx.Find("Car/Model");
    driver = ctx.Find("Car/Driver");
    flasher->Init(model);
    ctx.Step(1, kDt);
  }
  // One letter per frame: 'h' hidden, 's' shown (model and driver always agree).
  std::string Watch(int frames) {
    std::string seen;
    for (int i = 0; i < frames; ++i) {
      ctx.Step(1, kDt);
      EXPECT_EQ(model->ActiveSelf(), driver->ActiveSelf());
      seen += model->ActiveSelf() ? 's' : 'h';
    }
    return seen;
  }
  SceneTestContext ctx;
  HitFlasher* flasher = nullptr;
  BoxCollider* collider = nullptr;
  GameObject* model = nullptr;
  GameObject* driver = nullptr;
};

TEST_F(HitFlasherTest, BlinksFiveTimesInTwoSecondsWithTheColliderOff) {
  flasher->StartFlash();
  EXPECT_FALSE(model->ActiveSelf());
  EXPECT_FALSE(collider->Enabled());
  const std::string seen = Watch(130);
  // Runs of equal frames: hidden first, five blinks of 0.4 s each hidden for 0.1 s
  // (6 frames, the first one short by its starting frame) and shown for 0.3 s (18),
  // then shown for good.
  std::vector<int> runs{1};
  for (size_t i = 1; i < seen.size(); ++i) {
    if (seen[i] == seen[i - 1]) {
      ++runs.back();
    } else {
      runs.push_back(1);
    }
  }
  EXPECT_EQ(seen[0], 'h');
  ASSERT_EQ(runs.size(), 10u);
  EXPECT_NEAR(runs[0], 5, 1);
  for (size_t i = 1; i < 9; ++i) EXPECT_NEAR(runs[i], i % 2 ? 18 : 6, 1) << i;
  EXPECT_GT(runs[9], 18);
  EXPECT_TRUE(collider->Enabled());
  EXPECT_FALSE(flasher->IsFlashing());
}

TEST_F(HitFlasherTest, ANewHitStartsOverAndKeepsTheColliderOff) {
  flasher->StartFlash();
  ctx.Step(60, kDt);  // one second in
  flasher->StartFlash();
  EXPECT_FALSE(model->ActiveSelf());
  ctx.Step(110, kDt);  // past the first flash's end
  EXPECT_FALSE(collider->Enabled());
  EXPECT_TRUE(flasher->IsFlashing());
  ctx.Step(15, kDt);
  EXPECT_TRUE(collider->Enabled());
  EXPECT_TRUE(model->ActiveSelf());
}

TEST_F(HitFlasherTest, WhileTheGameStandsTheCarShowsAndTheBlinksGoOnAfter) {
  flasher->StartFlash();
  ctx.Step(2, kDt);
  ASSERT_FALSE(model->ActiveSelf());
  Time::SetTimeScale(0.0f);
  EXPECT_EQ(Watch(120), std::string(120, 's'));
  EXPECT_TRUE(flasher->IsFlashing());
  Time::SetTimeScale(1.0f);
  EXPECT_NE(Watch(60).find('h'), std::string::npos);
}

TEST_F(HitFlasherTest, StoppingShowsEverythingAtOnce) {
  flasher->StartFlash();
  ctx.Step(5, kDt);
  flasher->StopFlash();
  EXPECT_TRUE(model->ActiveSelf());
  EXPECT_TRUE(driver->ActiveSelf());
  EXPECT_TRUE(collider->Enabled());
  ctx.Step(30, kDt);
  EXPECT_TRUE(model->ActiveSelf());
}

}  // namespace
