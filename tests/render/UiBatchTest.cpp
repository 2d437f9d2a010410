/*
 * Draws rectangles, circles, images and text into a UiBatch and inspects the vertices and draw
 * commands it collects, without rendering anything. A quad takes six vertices, and a command names
 * a texture with a range of them. The tests follow that data from the style to the vertex: fill
 * cuts, corner radii, premultiplied colours and skipped rectangles. The text tests then check how
 * quads group into commands and in which order they are submitted.
 */
#include "platform/render/UiBatch.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Bounds of the vertices of command `index`.
void CommandBounds(const UiBatch& batch, std::size_t index, Vec2& lo, Vec2& hi) {
  // Using at() means a missing command throws and fails the test instead of reading past the end.
  const UiDrawCommand& cmd = batch.Commands().at(index);
  lo = Vec2(1e9f);
  hi = Vec2(-1e9f);
  for (std::size_t i = cmd.first; i < cmd.first + cmd.count; ++i) {
    lo = glm::min(lo, batch.Vertices()[i].position);
    hi = glm::max(hi, batch.Vertices()[i].position);
  }
}

// The rectangle spans x = 100 to 300, so an amount of 0.25 covers 50 units: 100 to 150 from the
// start, or 250 to 300 with fromEnd. Amounts above 1 count as full; zero, negative and NaN amounts
// draw nothing.
struct HorizontalFillCase {
  const char* name;
  float amount;
  bool fromEnd;
  float x0, x1;  // expected quad span of a 100..300 rect; x0 == x1: nothing drawn
};
void PrintTo(const HorizontalFillCase& c, std::ostream* os) { *os << c.name; }

class HorizontalFillTest : public ::testing::TestWithParam<HorizontalFillCase> {};

TEST_P(HorizontalFillTest, CutsTheQuadButNotTheShape) {
  const HorizontalFillCase& c = GetParam();
  UiBatch batch;
  ImageStyle style;
  style.fill = FillMethod::Horizontal;
  style.fillAmount = c.amount;
  style.fillFromEnd = c.fromEnd;
  style.cornerRadius = 10.0f;
  batch.Draw({100, 20, 200, 40}, style);
  if (c.x0 == c.x1) {
    EXPECT_TRUE(batch.Vertices().empty());
    return;
  }
  Vec2 lo, hi;
  CommandBounds(batch, 0, lo, hi);
  EXPECT_FLOAT_EQ(lo.x, c.x0);
  EXPECT_FLOAT_EQ(hi.x, c.x1);
  EXPECT_FLOAT_EQ(lo.y, 20.0f);
  EXPECT_FLOAT_EQ(hi.y, 60.0f);
  for (const UiVertex& v : batch.Vertices()) {
    // The rounded shape is that of the whole rect, so its ends stay put while filling.
    EXPECT_EQ(v.halfSize, Vec2(100, 20));
    // Local position and uv are measured on the uncut rectangle, centred at x = 200. A cut at x =
    // 150 has local x = -50 and uv 0.25, so a partial fill reveals the image instead of squeezing
    // it.
    EXPECT_FLOAT_EQ(v.local.x, v.position.x - 200.0f);
    EXPECT_FLOAT_EQ(v.uv.x, (v.position.x - 100.0f) / 200.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, HorizontalFillTest,
    ::testing::Values(HorizontalFillCase{"Quarter", 0.25f, false, 100, 150},
                      HorizontalFillCase{"QuarterFromTheRight", 0.25f, true, 250, 300},
                      HorizontalFillCase{"Full", 1.0f, false, 100, 300},
                      HorizontalFillCase{"OverfullIsFull", 3.0f, true, 100, 300},
                      HorizontalFillCase{"Empty", 0.0f, false, 0, 0},
                      HorizontalFillCase{"NegativeIsEmpty", -0.5f, false, 0, 0},
                      HorizontalFillCase{"NotANumberIsEmpty",
                                         std::numeric_limits<float>::quiet_NaN(), false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiBatchTest, RadialFillPassesAmountStartAndDirection) {
  UiBatch batch;
  ImageStyle style;
  style.fill = FillMethod::Radial;
  style.fillAmount = 0.3f;
  style.fillStartDegrees = 90.0f;
  style.fillFromEnd = true;
  batch.Draw({0, 0, 50, 50}, style);
  ASSERT_EQ(batch.Vertices().size(), 6u);
  for (const UiVertex& v : batch.Vertices()) {
    // The radial vector carries the amount in x, the start angle in radians in y and the direction
    // in z, where -1 goes with fillFromEnd.
    EXPECT_FLOAT_EQ(v.radial.x, 0.3f);
    EXPECT_NEAR(v.radial.y, 3.14159265f / 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(v.radial.z, -1.0f);
  }
  // A full radial fill is drawn without any cut.
  style.fillAmount = 1.0f;
  // Removes the earlier quad, whose amount of 0.3 would fail the loop below.
  batch.Clear();
  batch.Draw({0, 0, 50, 50}, style);
  for (const UiVertex& v : batch.Vertices()) EXPECT_GE(v.radial.x, 1.0f);
}

TEST(UiBatchTest, CornerRadiusIsLimitedToHalfTheShorterSide) {
  UiBatch batch;
  batch.RoundedRect({0, 0, 200, 60}, 500.0f, Color{});
  batch.Circle(Vec2(100, 100), 25.0f, Color{});
  ASSERT_EQ(batch.Vertices().size(), 12u);
  // The shorter side is 60, so the requested 500 is cut to 30.
  EXPECT_FLOAT_EQ(batch.Vertices()[0].radius, 30.0f);
  // Vertex 6 is the first of the second quad. The circle is a square whose corner radius equals
  // its half size.
  EXPECT_FLOAT_EQ(batch.Vertices()[6].radius, 25.0f);
  EXPECT_EQ(batch.Vertices()[6].halfSize, Vec2(25, 25));
}

TEST(UiBatchTest, ColoursArePremultipliedAndClamped) {
  UiBatch batch;
  batch.Rect({0, 0, 10, 10}, Color{1.0f, 0.5f, 2.0f, 0.5f});
  ASSERT_FALSE(batch.Vertices().empty());
  // Clamping must come before multiplying by alpha: blue 2.0 becomes 1.0 and then 0.5, whereas the
  // other order would leave it at 1.0. Green is simply 0.5 * 0.5 = 0.25.
  EXPECT_EQ(batch.Vertices()[0].colour, Vec4(0.5f, 0.25f, 0.5f, 0.5f));
  batch.Clear();
  batch.Rect({0, 0, 10, 10}, Color{1, 1, 1, 0});  // invisible: nothing to draw
  EXPECT_TRUE(batch.Vertices().empty());
}

TEST(UiBatchTest, UnusableRectsAreSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  UiBatch batch;
  for (const ScreenRect& r : {ScreenRect{0, 0, 0, 10}, ScreenRect{0, 0, 10, -1},
                              ScreenRect{nan, 0, 10, 10}, ScreenRect{0, 0, 10, nan}}) {
    batch.Rect(r, Color{});
  }
  EXPECT_TRUE(batch.Vertices().empty());
  // Skipped rectangles must not leave a command with no vertices behind either.
  EXPECT_TRUE(batch.Commands().empty());
}

class UiTextBatchTest : public ::testing::Test {
 protected:
  // Draw commands refer to the font by address, so it has to outlive the batches, which are local
  // to the test bodies.
  Font font{Font::kSansBoldPath};
};

TEST_F(UiTextBatchTest, KeepsSubmissionOrderAndBatchesByTexture) {
  UiBatch batch;
  batch.Rect({0, 0, 100, 100}, Color{});
  batch.RoundedRect({0, 0, 50, 50}, 8.0f, Color{});
  TextStyle text;
  text.size = 24.0f;
  batch.DrawText(font, "LAP", {0, 0, 100, 40}, text);
  batch.DrawText(font, "1/3", {0, 40, 100, 40}, text);
  batch.Rect({0, 0, 10, 10}, Color{});
  const auto& cmds = batch.Commands();
  // The last rectangle uses the same texture as the first two but cannot join their run, because
  // it would then be drawn beneath the text.
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].texture, UiTextureRef{});
  EXPECT_EQ(cmds[0].count, 12u);
  EXPECT_EQ(cmds[1].texture.font, &font);
  EXPECT_EQ(cmds[1].count, 6u * 6u);  // six glyphs, one texture: one run
  EXPECT_EQ(cmds[2].texture, UiTextureRef{});
  EXPECT_EQ(cmds[2].first, cmds[1].first + cmds[1].count);
  // Text at another size samples another atlas.
  text.size = 64.0f;
  batch.DrawText(font, "GO", {0, 0, 100, 100}, text);
  EXPECT_NE(batch.Commands().back().texture.atlas, cmds[1].texture.atlas);
}

TEST_F(UiTextBatchTest, ShadowIsDrawnFirstAtItsOffset) {
  UiBatch batch;
  TextStyle style;
  style.size = 32.0f;
  style.colour = Color{1, 1, 1, 1};
  style.shadow = true;
  style.shadowColour = Color{0, 0, 0, 0.5f};
  style.shadowOffset = Vec2(3, 4);
  batch.DrawText(font, "P1", {10, 10, 200, 50}, style);
  const auto& v = batch.Vertices();
  // Two passes of two glyphs at six vertices each make 24.
  ASSERT_EQ(v.size(), 2u * 2u * 6u);
  const std::size_t half = v.size() / 2;
  for (std::size_t i = 0; i < half; ++i) {
    EXPECT_EQ(v[i].colour, Vec4(0, 0, 0, 0.5f)) << "shadow first, premultiplied";
    EXPECT_EQ(v[half + i].colour, Vec4(1, 1, 1, 1));
    // Both passes emit the glyphs in the same order, so vertex i and vertex half + i are the same
    // corner and differ by exactly the shadow offset.
    EXPECT_EQ(v[i].position - v[half + i].position, Vec2(3, 4));
    EXPECT_EQ(v[i].mode, 2.0f);
  }
}

}  // namespace
