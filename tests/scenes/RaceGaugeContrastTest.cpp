// The race gauges' labels read against whatever lies behind them: at every point of a
// label's rectangle, the interface images drawn before it, stacked over a black or a white
// world, leave at least 4.5:1 (the WCAG ratio) between the text colour and that backdrop.
// A bar's fill may or may not reach a point, so both are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "support/SceneTestContext.h"

namespace {

float Linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(Vec3 c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Vec3 a, Vec3 b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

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

// The lowest ratio between the text colour and the backdrop at `point`, over both worlds
// and with each fill under it drawn or not.
float LowestRatioAt(Vec2 point, const std::vector<UIImage*>& below, Vec3 text) {
  std::vector<UIImage*> layers;
  for (UIImage* image : below)
    if (image->Rect() && image->Rect()->Contains(point)) layers.push_back(image);
  int fills = 0;
  for (UIImage* image : layers) fills += image->GetFillMethod() != FillMethod::None;
  float lowest = 21.0f;
  for (const Vec3 world : {Vec3(0), Vec3(1)}) {
    for (int drawn = 0; drawn < (1 << fills); ++drawn) {
      Vec3 backdrop = world;
      int fill = 0;
      for (UIImage* image : layers) {
        if (image->GetFillMethod() != FillMethod::None && !(drawn & (1 << fill++))) continue;
        const Color c = image->GetColor();
        backdrop = backdrop + (Vec3(c.r, c.g, c.b) - backdrop) * c.a;
      }
      lowest = std::min(lowest, ContrastRatio(text, backdrop));
    }
  }
  return lowest;
}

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
  const UIRect r = label->Rect()->ScreenRectangle();
  float lowest = 21.0f;
  Vec2 worst(0);
  for (int i = 0; i <= 20; ++i) {
    for (int j = 0; j <= 4; ++j) {
      // Just inside the edges: the rectangle's own border belongs to its neighbours too.
      const Vec2 p(r.min.x + 0.5f + (r.Size().x - 1) * i / 20.0f,
                   r.min.y + 0.5f + (r.Size().y - 1) * j / 4.0f);
      const float ratio = LowestRatioAt(p, below, Vec3(tc.r, tc.g, tc.b));
      if (ratio < lowest) {
        lowest = ratio;
        worst = p;
      }
    }
  }
  EXPECT_GE(lowest, 4.5f) << "\"" << label->GetText() << "\" at screen (" << worst.x << ", "
                          << worst.y << ")";
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, RaceGaugeContrast, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.track) + info.param.gauge;
                         });

}  // namespace
