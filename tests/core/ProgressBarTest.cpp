// The fill bar base: its maximum by skill level and car body, and the clamped fill.
#include <gtest/gtest.h>

#include "core/ProgressBar.h"
#include "support/CaseNames.h"
#include "support/SceneTestContext.h"

namespace {

// Checks the two steps of a fill bar: a maximum is worked out from a skill level and a car index,
// and an amount is then shown as its share of that maximum. The first test needs only a bare bar,
// while the others load a gauge whose bar fills the image on its own object. The share depends on
// the maximum set before it, so the last test covers a bar that never got one.
struct MaxCase {
  int statLevel, carIndex;
  float maximum;
};
void PrintTo(const MaxCase& c, std::ostream* os) {
  *os << "level " << c.statLevel << ", car " << c.carIndex << ", maximum " << c.maximum;
}

class ProgressBarMaxTest : public ::testing::TestWithParam<MaxCase> {};

// The tolerance allows for expected values that are written to two decimals.
TEST_P(ProgressBarMaxTest, MaximumFollowsTheGaugeRule) {
  ProgressBar bar;
  bar.CalculateMaxFillAmount(GetParam().statLevel, GetParam().carIndex);
  EXPECT_NEAR(bar.MaxFillAmount(), GetParam().maximum, 0.05f);
}

// Levels below 1 give the same maximum as level 1. A higher level does not always give more: with
// car 1, level 2 comes out just under level 1.
INSTANTIATE_TEST_SUITE_P(Levels, ProgressBarMaxTest,
                         ::testing::Values(MaxCase{1, 0, 1000}, MaxCase{2, 0, 1200},
                                           MaxCase{3, 0, 1300}, MaxCase{4, 0, 1500},
                                           MaxCase{1, 1, 1500}, MaxCase{2, 1, 1497.94f},
                                           MaxCase{4, 3, 2327.89f}, MaxCase{0, 0, 1000},
                                           MaxCase{-3, 0, 1000}, MaxCase{6, 0, 1656.30f}),
                         [](const auto& i) {
                           return "Level" + NamePart(i.param.statLevel) + "Car" +
                                  NamePart(i.param.carIndex);
                         });

TEST(ProgressBarTest, SetBarAmountSharesOfTheMaximumClampedByTheImage) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "Gauge", "components": [{"type": "Image",
      "_fillMethod": "Horizontal"}, {"type": "ProgressBar", "_fillBar": "Gauge"}]}]})");
  auto* bar = ctx.Get<ProgressBar>("Gauge");
  auto* image = ctx.Get<UIImage>("Gauge");
  // Level 1 with car 0 gives a maximum of 1000, so 500 fills half, and 1300 would be 1.3 but stops
  // at 1.
  bar->CalculateMaxFillAmount(1, 0);
  const std::pair<float, float> cases[] = {{500, 0.5f}, {1000, 1}, {1300, 1}, {-20, 0}, {0, 0}};
  for (auto [amount, fill] : cases) {
    bar->SetBarAmount(amount);
    EXPECT_FLOAT_EQ(image->FillAmount(), fill) << amount;
  }
}

TEST(ProgressBarTest, UnsetMaximumOrImageNeverBreaks) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "Gauge", "components": [{"type": "Image"},
      {"type": "ProgressBar", "_fillBar": "Gauge"}]}, {"name": "Loose", "components": [
      {"type": "ProgressBar"}]}]})");
  // No maximum has been worked out here. Zero must still read as empty, and any positive amount as
  // full.
  ctx.Get<ProgressBar>("Gauge")->SetBarAmount(0);
  EXPECT_EQ(ctx.Get<UIImage>("Gauge")->FillAmount(), 0.0f);
  ctx.Get<ProgressBar>("Gauge")->SetBarAmount(10);
  EXPECT_EQ(ctx.Get<UIImage>("Gauge")->FillAmount(), 1.0f);
  // This bar has no image to fill, so the call only has to return.
  ctx.Get<ProgressBar>("Loose")->SetBarAmount(10);
}

}  // namespace
