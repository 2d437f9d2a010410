// The race gauges' labels read against whatever lies behind them: at every point of a
// label's rectangle, the interface images drawn before it, stacked over a black or a white
// world, leave at least 4.5:1 (the WCAG ratio) between the text colour and that backdrop.
// A bar's fill may or may not reach a point, so both are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "support/Contrast.h"
#include "support/SceneTestContext.h"

namespace {

TEST(ContrastRatio, MatchesTheKnownPairs) {
  EXPECT_NEAR(ContrastRatio(Vec3(1), Vec3(0)), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio(Vec3(1), Vec3(1)), 1.0f, 1e-4f);
  // White on the yellow the fuel bar was filled with: far below 4.5.
  EXPECT_NEAR(ContrastRatio(Vec3(1), Vec3(1, 0.72f, 0.15f)), 1.7f, 0.1f);
}

struct Case {
  const char* track;
  const char* gauge;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.track << " " << c.gauge; }

const Case kCases[] = {
    {"coast", "Tires"},  {"coast", "Fire"},  {"coast", "Fuel"},
    {"forest", "Tires"}, {"forest", "Fire"}, {"forest", "Fuel"},
    {"desert", "Tires"}, {"desert", "Fire"}, {"desert", "Fuel"},
};

class RaceGaugeContrast : public ::testing::TestWithParam<Case> {
 protected:
  RaceGaugeContrast() : ctx(PITLANE_CONTENT_DIR) { Canvas::SetScreenSize(1080, 1920); }
  SceneTestContext ctx;
};

TEST_P(RaceGaugeContrast, LabelReadsAgainstWhatIsBehindIt) {
  const Case& c = GetParam();
  ASSERT_NE(SceneManager::LoadSceneFile(std::string("scenes/track-") + c.track + ".json"), nullptr);
  ctx.Step(1);
  const std::string path = std::string("RaceUI/InGame/") + c.gauge;
  ASSERT_NE(ctx.Find(path), nullptr) << path;
  Text* label = nullptr;
  std::vector<UIImage*> below;
  for (Graphic* g : Canvas::DrawOrder()) {
    if (auto* text = dynamic_cast<Text*>(g);
        text && !text->GetText().empty() && text->gameObject()->Name() == "Label" &&
        text->transform()->IsChildOf(ctx.Find(path)->transform())) {
      label = text;
      break;
    }
    if (auto* image = dynamic_cast<UIImage*>(g)) below.push_back(image);
  }
  ASSERT_NE(label, nullptr) << "no label under " << path;
  const Color tc = label->GetColor();
  ASSERT_EQ(tc.a, 1.0f);
  Vec2 worst(0);
  const float lowest =
      LowestRatioIn(label->Rect()->ScreenRectangle(), below, Vec3(tc.r, tc.g, tc.b), &worst);
  EXPECT_GE(lowest, 4.5f) << "\"" << label->GetText() << "\" at screen (" << worst.x << ", "
                          << worst.y << ")";
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, RaceGaugeContrast, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.track) + info.param.gauge;
                         });

}  // namespace
