// Interface rectangles through the canvas, at more than one screen size.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ContentError.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneTestContext.h"

namespace {

// One layout on one screen size. The rect text is pasted into a JSON object after another field,
// so it must be a non-empty, comma-separated list with no comma at either end.
struct RectCase {
  const char* name;
  const char* rect;  // the RectTransform's fields
  int screenW, screenH;
  Vec2 min, max;  // expected, pixels from the bottom-left
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

// The element sits in a full-screen panel on a canvas with the portrait reference.
std::string SceneWith(const std::string& rectFields, const std::string& extra = "") {
  // The panel's anchors span the canvas and its size delta is zero, so the item's anchors act as
  // fractions of the whole canvas. Text passed as extra lands before the components key and must
  // therefore end with a comma unless it is empty.
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "_anchorMin": [0, 0],
        "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}], "children": [
        {"name": "Item", )" +
         extra + R"("components": [{"type": "RectTransform", )" + rectFields + R"(}]}]}]}]})";
}

class RectTransformTest : public ::testing::TestWithParam<RectCase> {
 protected:
  // The screen size is static state in Canvas and outlives the scene. Restoring it here, which
  // happens even after a failed assertion, keeps one case's size from reaching tests that expect
  // 1080 by 1920.
  void TearDown() override { Canvas::SetScreenSize(1080, 1920); }
  SceneTestContext ctx;
};

TEST_P(RectTransformTest, ScreenRectangleFollowsAnchorsPivotAndScreenSize) {
  const RectCase& c = GetParam();
  Canvas::SetScreenSize(c.screenW, c.screenH);
  ctx.Load(SceneWith(c.rect));
  const UIRect r = ctx.Get<RectTransform>("Canvas/Panel/Item")->ScreenRectangle();
  EXPECT_NEAR(r.min.x, c.min.x, 0.01f);
  EXPECT_NEAR(r.min.y, c.min.y, 0.01f);
  EXPECT_NEAR(r.max.x, c.max.x, 0.01f);
  EXPECT_NEAR(r.max.y, c.max.y, 0.01f);
}

// Anchors and pivot are left to their defaults, which act as the centre: on the reference screen
// the left edge is 540 - 100 = 440 and the bottom is 960 - 50 = 910.
const char* kCentred = R"("_sizeDelta": [200, 100])";
const char* kBottomLeft =
    R"("_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0], "_anchoredPosition": [10, 20], "_sizeDelta": [100, 50])";
// With the pivot at the top-right corner, the position places that corner: 1080 - 10 = 1070 and
// 1920 - 10 = 1910. The size then extends left and down from it.
const char* kTopRight =
    R"("_anchorMin": [1, 1], "_anchorMax": [1, 1], "_pivot": [1, 1], "_anchoredPosition": [-10, -10], "_sizeDelta": [100, 100])";
// When the anchors are apart, the size delta is added to the span between them. A delta of -100
// leaves 1080 - 100 = 980 units, centred, so 50 are free on each side.
const char* kInset = R"("_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [-100, -100])";
const char* kBottomStrip =
    R"("_anchorMin": [0, 0], "_anchorMax": [1, 0], "_pivot": [0.5, 0], "_anchoredPosition": [0, 30], "_sizeDelta": [0, 200])";

// The expected pixels follow the smaller of the width and height ratios to the 1080 by 1920
// reference. At 1920 by 1080 that is 1080 / 1920 = 0.5625, so the 200 wide item takes 112.5 pixels
// around 960, from 903.75 to 1016.25. At 1080 by 2400 the ratios are 1 and 1.25, so the strip
// keeps its reference size. Case names become test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectTransformTest,
    ::testing::Values(
        RectCase{"CentredAtReference", kCentred, 1080, 1920, {440, 910}, {640, 1010}},
        RectCase{"CentredAtHalfSize", kCentred, 540, 960, {220, 455}, {320, 505}},
        // Landscape: the reference height decides, the canvas grows wider.
        RectCase{
            "CentredLandscape", kCentred, 1920, 1080, {903.75f, 511.875f}, {1016.25f, 568.125f}},
        RectCase{"BottomLeftAtReference", kBottomLeft, 1080, 1920, {10, 20}, {110, 70}},
        RectCase{"BottomLeftAtHalfSize", kBottomLeft, 540, 960, {5, 10}, {55, 35}},
        RectCase{"TopRightAtReference", kTopRight, 1080, 1920, {970, 1810}, {1070, 1910}},
        RectCase{"TopRightAtHalfSize", kTopRight, 540, 960, {485, 905}, {535, 955}},
        RectCase{"InsetAtReference", kInset, 1080, 1920, {50, 50}, {1030, 1870}},
        RectCase{"InsetAtHalfSize", kInset, 540, 960, {25, 25}, {515, 935}},
        // A taller phone than the reference: the width decides, the strip spans it.
        RectCase{"BottomStripTallPhone", kBottomStrip, 1080, 2400, {0, 30}, {1080, 230}}),
    [](const auto& info) { return std::string(info.param.name); });

class RectTransformPlacementTest : public ::testing::Test {
 protected:
  void TearDown() override { Canvas::SetScreenSize(1080, 1920); }
  SceneTestContext ctx;
};

// The pivot is the box's lower-left corner, which sits at the canvas centre, so doubling moves
// only the far edges: 540 + 2 * 100 = 740. The child inherits the scale, making its 10 units 20
// pixels, 10 to each side of the corner at (740, 1160).
TEST_F(RectTransformPlacementTest, LocalScaleScalesAboutThePivotAndReachesChildren) {
  ctx.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "scale": [2, 2, 1], "components": [{"type": "RectTransform",
        "_pivot": [0, 0], "_sizeDelta": [100, 100]}], "children": [
        {"name": "Child", "components": [{"type": "RectTransform", "_anchorMin": [1, 1],
          "_anchorMax": [1, 1], "_sizeDelta": [10, 10]}]}]}]}]})");
  const UIRect box = ctx.Get<RectTransform>("Canvas/Box")->ScreenRectangle();
  EXPECT_EQ(box.min, Vec2(540, 960));
  EXPECT_EQ(box.max, Vec2(740, 1160));
  // The child is centred on the box's top-right corner, at the box's scale.
  const UIRect child = ctx.Get<RectTransform>("Canvas/Box/Child")->ScreenRectangle();
  EXPECT_EQ(child.min, Vec2(730, 1150));
  EXPECT_EQ(child.max, Vec2(750, 1170));
}

TEST_F(RectTransformPlacementTest, ScreenPositionRoundTripsThroughAScaledParent) {
  Canvas::SetScreenSize(540, 960);
  ctx.Load(SceneWith(R"("_anchorMin": [1, 0], "_anchorMax": [1, 0], "_sizeDelta": [40, 40])"));
  auto* item = ctx.Get<RectTransform>("Canvas/Panel/Item");
  // The setter works backwards from pixels to an anchored position, leaving the anchors as they
  // are. At scale 0.5, pixel 300 is canvas unit 600, which lies 480 left of the anchor at 1080.
  item->SetScreenPosition({300, 400});
  EXPECT_NEAR(item->ScreenPosition().x, 300, 1e-3f);
  EXPECT_NEAR(item->ScreenPosition().y, 400, 1e-3f);
  // Canvas units are twice the pixels here; the anchor is the panel's lower-right corner.
  EXPECT_NEAR(item->AnchoredPosition().x, 600 - 1080, 1e-3f);
  EXPECT_NEAR(item->AnchoredPosition().y, 800, 1e-3f);
}

TEST_F(RectTransformPlacementTest, DrawRectIsTheSameRectangleFromTheTopLeft) {
  ctx.Load(SceneWith(kBottomLeft));
  const ScreenRect r = ctx.Get<RectTransform>("Canvas/Panel/Item")->DrawRect();
  EXPECT_EQ(r.x, 10);
  // Drawing counts y downwards, so the top edge, 70 above the bottom of the screen, becomes 1920 -
  // 70 = 1850. Width and height are unaffected by the flip.
  EXPECT_EQ(r.y, 1920 - 70);
  EXPECT_EQ(r.width, 100);
  EXPECT_EQ(r.height, 50);
}

TEST_F(RectTransformPlacementTest, AnchorsAreClampedAndBadScreenSizesReadAsOnePixel) {
  ctx.Load(SceneWith(kCentred));
  auto* item = ctx.Get<RectTransform>("Canvas/Panel/Item");
  // Each component is clamped on its own: the out-of-range x moves to 0 or 1 while y keeps its
  // 0.5.
  item->SetAnchorMin({-1, 0.5f});
  item->SetAnchorMax({2, 0.5f});
  EXPECT_EQ(item->AnchorMin(), Vec2(0, 0.5f));
  EXPECT_EQ(item->AnchorMax(), Vec2(1, 0.5f));
  // Zero and negative sizes both become 1, so the canvas never gets a scale of zero from them.
  // TearDown then puts the usual size back.
  Canvas::SetScreenSize(0, -5);
  EXPECT_EQ(Canvas::ScreenSize(), Vec2(1, 1));
}

TEST_F(RectTransformPlacementTest, UnknownFieldIsAContentErrorNamingIt) {
  // The exception is caught by hand because its message is examined too: it has to contain the
  // field's name so that a content author can find the mistake. Another exception type would
  // escape this handler and fail the test.
  try {
    ctx.Load(SceneWith(R"("_anchor": [0, 0])"));
    FAIL() << "expected a ContentError";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("_anchor"), std::string::npos) << e.what();
  }
}

}  // namespace
