// A gauge's warning: at and below its share the badge comes up and pulses while the fill
// blinks, never fading out; above it again everything is as before, the fill's own alpha
// given back. One event per crossing.
#include "core/GaugeWarning.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/UIImage.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class GaugeWarningTest : public ::testing::Test {
 protected:
  GaugeWarningTest() {
    ctx.Load(R"({"objects": [{"name": "Gauge", "components": [
      {"type": "GaugeWarning", "_fill": "Gauge/Fill", "_badge": "Gauge/Warn", "_threshold": 0.8,
       "_period": 0.6}], "children": [
      {"name": "Fill", "components": [{"type": "RectTransform"},
        {"type": "Image", "_color": [1, 1, 1, 0.9], "_fillAmount": 1}]},
      {"name": "Warn", "active": false}]}]})");
    fill = ctx.Get<UIImage>("Gauge/Fill");
    badge = ctx.Find("Gauge/Warn");
    sub = GaugeWarning::WarningRaised.Subscribe([this] { ++raised; });
  }
  SceneTestContext ctx;
  UIImage* fill = nullptr;
  GameObject* badge = nullptr;
  int raised = 0;
  Subscription sub;
};

TEST_F(GaugeWarningTest, LowPulsesAndBlinksAndFullAgainRestores) {
  fill->SetFillAmount(0.81f);
  ctx.Step(30, kDt);
  EXPECT_FALSE(badge->ActiveSelf());
  EXPECT_EQ(raised, 0);

  fill->SetFillAmount(0.8f);
  float lowest = 1, highest = 0, largest = 0;
  for (int i = 0; i < 60; ++i) {
    ctx.Step(1, kDt);
    lowest = std::min(lowest, fill->Alpha());
    highest = std::max(highest, fill->Alpha());
    largest = std::max(largest, badge->transform()->LocalScale().x);
  }
  EXPECT_TRUE(badge->ActiveSelf());
  EXPECT_EQ(raised, 1);
  EXPECT_GT(largest, 1.1f);  // the badge pulses
  EXPECT_LT(lowest, 0.5f);   // the fill blinks...
  EXPECT_GT(lowest, 0.2f);   // ...but never vanishes
  EXPECT_NEAR(highest, 0.9f, 0.02f);

  fill->SetFillAmount(1.0f);
  ctx.Step(1, kDt);
  EXPECT_FALSE(badge->ActiveSelf());
  EXPECT_FLOAT_EQ(fill->Alpha(), 0.9f);
  fill->SetFillAmount(0.2f);
  ctx.Step(1, kDt);
  EXPECT_EQ(raised, 2);
}

}  // namespace
