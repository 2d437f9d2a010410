// The result panel's and the money counter's captions read against what lies behind them
// on every track and with every medal: at least 4.5:1 at every point of each text's
// rectangle, over a black or a white world.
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

struct Case {
  const char* track;
  const char* medal;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.track << " " << c.medal; }

const Case kCases[] = {
    {"coast", "Gold"},  {"coast", "Silver"},  {"coast", "Bronze"},  {"coast", "Other"},
    {"forest", "Gold"}, {"forest", "Silver"}, {"forest", "Bronze"}, {"forest", "Other"},
    {"desert", "Gold"}, {"desert", "Silver"}, {"desert", "Bronze"}, {"desert", "Other"},
};

class ResultPanelContrast : public ::testing::TestWithParam<Case> {
 protected:
  ResultPanelContrast() : ctx(PITLANE_CONTENT_DIR) { Canvas::SetScreenSize(1080, 1920); }
  SceneTestContext ctx;
};

TEST_P(ResultPanelContrast, EveryCaptionReadsAgainstWhatIsBehindIt) {
  const Case& c = GetParam();
  ASSERT_NE(SceneManager::LoadSceneFile(std::string("scenes/track-") + c.track + ".json"), nullptr);
  ctx.Step(1);
  // The panel as it stands after the finish: on screen, the medal and its number shown,
  // and a pack on it.
  ctx.Get<RectTransform>("RaceUI/Result")->SetAnchoredPosition(Vec2(0.0f));
  auto* medal = ctx.Get<UIImage>("RaceUI/Result/Card/Medal");
  auto* picture = ctx.Get<UIImage>(std::string("RaceUI/Result/Card/") + c.medal);
  ASSERT_NE(medal, nullptr);
  ASSERT_NE(picture, nullptr);
  medal->SetColor(picture->GetColor());
  ctx.Get<Text>("RaceUI/Result/Card/Medal/Place")->SetText("8");
  ctx.Find("RaceUI/Result/Pack")->SetActive(true);
  const Transform* panel = ctx.Find("RaceUI/Result")->transform();
  const Transform* counter = ctx.Find("RaceUI/MoneyCounter")->transform();

  std::vector<UIImage*> below;
  int checked = 0;
  for (Graphic* g : Canvas::DrawOrder()) {
    if (auto* image = dynamic_cast<UIImage*>(g)) below.push_back(image);
    auto* text = dynamic_cast<Text*>(g);
    if (!text || text->GetText().empty()) continue;
    if (!text->transform()->IsChildOf(panel) && !text->transform()->IsChildOf(counter)) continue;
    SCOPED_TRACE(text->gameObject()->Name() + " \"" + text->GetText() + "\"");
    const Color tc = text->GetColor();
    EXPECT_EQ(tc.a, 1.0f);
    Vec2 worst(0);
    const float lowest =
        LowestRatioIn(text->Rect()->ScreenRectangle(), below, Vec3(tc.r, tc.g, tc.b), &worst);
    EXPECT_GE(lowest, 4.5f) << "at screen (" << worst.x << ", " << worst.y << ")";
    ++checked;
  }
  // Title, place, prize label and number, button, pack, counter and its coin.
  EXPECT_EQ(checked, 8);
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, ResultPanelContrast, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.track) + info.param.medal;
                         });

}  // namespace
