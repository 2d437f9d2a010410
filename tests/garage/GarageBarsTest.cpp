// The garage's bars across every car body: the blue bar at the skill's value as a share
// of the top of all bodies, the yellow bar one last gain ahead; and the button's pulse,
// which a second call within its spacing leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "garage/GaragePanelSkillProgressBar.h"
#include "garage/PitstopSpeedGarageSkillProgressBar.h"
#include "garage/UpgradeButton.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

namespace {

// Bars 1000 units long, so a local x reads as a thousandth of the fill.
const char* kBarsScene = R"({"objects": [
  {"name": "Skill", "components": [{"type": "GaragePanelSkillProgressBar", "_blueBar": "Skill/Blue",
     "_yellowBar": "Skill/Yellow", "_minRectTransX": 0, "_maxRectTransX": 1000}],
   "children": [{"name": "Blue", "components": [{"type": "RectTransform", "_anchoredPosition": [-5, 7]}]},
                {"name": "Yellow", "components": [{"type": "RectTransform"}]}]},
  {"name": "Speed", "components": [{"type": "PitstopSpeedGarageSkillProgressBar", "_blueBar": "Speed/Blue",
     "_yellowBar": "Speed/Yellow", "_minRectTransX": 0, "_maxRectTransX": 1000}],
   "children": [{"name": "Blue", "components": [{"type": "RectTransform"}]},
                {"name": "Yellow", "components": [{"type": "RectTransform"}]}]},
  {"name": "Pulse", "components": [{"type": "RectTransform"},
     {"type": "TweenScaleBlob", "_transformToBlob": "Pulse", "_duration": 0.5, "_scaleFactor": 0.3},
     {"type": "UpgradeButton", "_blob": "Pulse", "_timeBetween": 1.0}]}]})";

class GarageBarsTest : public ::testing::Test {
 protected:
  GarageBarsTest() {
    ctx.Load(kBarsScene);
    ctx.Step();
  }
  ~GarageBarsTest() override { PlayerStats::Reset(); }

  float X(const std::string& path) const {
    return ctx.Get<RectTransform>(path)->AnchoredPosition().x;
  }

  SceneTestContext ctx;
};

TEST_F(GarageBarsTest, BothBarsStartEmptyAndKeepTheirHeight) {
  for (const char* bar : {"Skill/Blue", "Skill/Yellow", "Speed/Blue", "Speed/Yellow"})
    EXPECT_FLOAT_EQ(X(bar), 0) << bar;
  EXPECT_FLOAT_EQ(ctx.Get<RectTransform>("Skill/Blue")->AnchoredPosition().y, 7);
}

struct BarStep {
  int car, level;
  float blue;    // local x of the blue bar
  float yellow;  // local x of the yellow bar after this report
};

// The reports of a player's progress in order: on the first the yellow bar trails (the
// last gain is taken from a full bar), after it one gain ahead.
TEST_F(GarageBarsTest, TheBlueBarShowsTheValueAndTheYellowOneTheLastGainAhead) {
  const BarStep steps[] = {{0, 1, 398.7f, 0},      {0, 2, 478.4f, 558.2f}, {0, 3, 518.3f, 558.2f},
                           {0, 4, 598.0f, 677.8f}, {1, 1, 598.0f, 598.0f}, {1, 4, 713.7f, 829.4f},
                           {3, 4, 928.1f, 1000.0f}};
  auto* bar = ctx.Get<GaragePanelSkillProgressBar>("Skill");
  for (const BarStep& s : steps) {
    SCOPED_TRACE("car " + std::to_string(s.car) + ", level " + std::to_string(s.level));
    PlayerStats::SetCarSkinIndex(s.car);
    bar->OnSkillLevelUpdated(s.level);
    EXPECT_NEAR(X("Skill/Blue"), s.blue, 0.5f);
    EXPECT_NEAR(X("Skill/Yellow"), s.yellow, 0.5f);
  }
  EXPECT_NEAR(bar->MaxFillAmount(), 2508.24f, 0.01f);
}

TEST_F(GarageBarsTest, ThePitStopSpeedBarCountsThreePerBodyOutOfSixteen) {
  auto* bar = ctx.Get<PitstopSpeedGarageSkillProgressBar>("Speed");
  PlayerStats::SetCarSkinIndex(0);
  bar->OnSkillLevelUpdated(4);
  EXPECT_NEAR(X("Speed/Blue"), 250, 0.01f);
  PlayerStats::SetCarSkinIndex(2);
  bar->OnSkillLevelUpdated(2);
  EXPECT_NEAR(X("Speed/Blue"), 500, 0.01f);
  EXPECT_NEAR(X("Speed/Yellow"), 750, 0.01f);
}

TEST_F(GarageBarsTest, ASecondPulseWithinTheSpacingIsIgnored) {
  auto* button = ctx.Get<UpgradeButton>("Pulse");
  Transform* rect = ctx.Find("Pulse")->transform();
  button->Blob();
  ctx.Step(5);
  const Vec3 mid = rect->LocalScale();
  ASSERT_NE(mid.x, 1.0f);  // pulsing
  button->Blob();          // would restart from the rest scale
  EXPECT_EQ(rect->LocalScale().x, mid.x);
  ctx.Simulate(1.2f);
  ctx.Step(5);
  button->Blob();
  EXPECT_EQ(rect->LocalScale().x, 1.0f);  // a new pulse starts from rest
}

}  // namespace
