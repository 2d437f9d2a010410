/*
 * Checks text measuring, wrapping, layout and atlas baking on the real DejaVu Sans files, then the
 * refusal of broken font files. One regular and one bold font are loaded per suite and shared
 * through static pointers, so a test that changes a font, as the one that drops an atlas does,
 * must leave it usable for the next. Expected values come from the font's own units, from a second
 * measurement of the same font, or from bounds in proportion to the text size. The broken-file
 * tests write a small file each and load it through the same constructor.
 */
#include "platform/render/Font.h"

#include "platform/core/ContentError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

class FontTest : public ::testing::Test {
 protected:
  // Runs once per suite, not per test. FontAlignTest inherits it and so loads its own pair, after
  // the pair of an earlier suite has been deleted.
  static void SetUpTestSuite() {
    regular = new Font(Font::kSansPath);
    bold = new Font(Font::kSansBoldPath);
  }
  static void TearDownTestSuite() {
    delete regular;
    delete bold;
  }
  static Font* regular;
  static Font* bold;
};
Font* FontTest::regular = nullptr;
Font* FontTest::bold = nullptr;

TEST_F(FontTest, WidthGrowsWithTextAndScalesWithSize) {
  EXPECT_EQ(regular->MeasureWidth("", 32.0f), 0.0f);
  const float one = regular->MeasureWidth("Lap", 32.0f);
  const float more = regular->MeasureWidth("Lap 3/3", 32.0f);
  EXPECT_GT(one, 0.0f);
  EXPECT_GT(more, one);
  // Metrics are exact at any size, not rounded to a baked atlas.
  for (const float size : {10.0f, 27.0f, 50.0f, 200.0f}) {
    // The width at 32 is the reference: at 10 it must shrink to 10/32 of that, at 200 grow to
    // 200/32. The slack is a ten-thousandth of the width, too little for rounding each advance to
    // whole pixels.
    EXPECT_NEAR(regular->MeasureWidth("Lap 3/3", size), more * size / 32.0f, more * 1e-4f);
  }
  EXPECT_GT(bold->MeasureWidth("Lap 3/3", 32.0f), more);
}

TEST_F(FontTest, KnownWidthsOfDejaVuSans) {
  // DejaVu Sans: 2048 units per em, digits advance 1303 units, space 651.
  EXPECT_NEAR(regular->MeasureWidth("0123456789", 64.0f), 10 * 1303 * 64.0f / 2048, 0.01f);
  // 1302 units at 100 pixels per em give about 63.6 pixels: spaces count by their advance though
  // they leave no ink.
  EXPECT_NEAR(regular->MeasureWidth("  ", 100.0f), 2 * 651 * 100.0f / 2048, 0.01f);
}

TEST_F(FontTest, WidestLineCountsForMultilineText) {
  const float longLine = regular->MeasureWidth("Position 1", 40.0f);
  // The longest line stands in the middle, so measuring just the first or the last line, or adding
  // them all up, would fail.
  EXPECT_FLOAT_EQ(regular->MeasureWidth("P1\nPosition 1\nLap", 40.0f), longLine);
}

TEST_F(FontTest, BadSizesAndBrokenUtf8MeasureSafely) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A negative or NaN size must give exactly zero, not a negative or NaN width that would spread
  // into later sums.
  EXPECT_EQ(regular->MeasureWidth("abc", -5.0f), 0.0f);
  EXPECT_EQ(regular->MeasureWidth("abc", nan), 0.0f);
  // The first two bytes can never occur in UTF-8, and the third opens a two-byte character that
  // the string ends before completing.
  EXPECT_GT(regular->MeasureWidth("\xff\xfe\xc3", 20.0f), 0.0f);  // drawn as fallbacks
  EXPECT_GT(regular->MeasureWidth("Caf\xc3\xa9 \xe2\x80\xa2", 20.0f), 0.0f);
  // The first two of the euro sign's three bytes: decoding has to stop at the end of the string
  // and still yield a glyph.
  const TextLayout layout =
      regular->Layout("\xe2\x82", 20.0f, {0, 0, 100, 40}, TextAlign::Left, TextVAlign::Top, false);
  EXPECT_FALSE(layout.glyphs.empty());
}

struct AlignCase {
  const char* name;
  TextAlign align;
  TextVAlign valign;
};
// GoogleTest finds this overload by the argument's type and prints the name on a failure instead
// of the raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class FontAlignTest : public FontTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(FontAlignTest, GlyphsSitInsideTheRectWhereAligned) {
  const ScreenRect rect{100.0f, 50.0f, 400.0f, 120.0f};
  const float size = 40.0f;
  const TextLayout layout =
      regular->Layout("Pit Stop", size, rect, GetParam().align, GetParam().valign, false);
  ASSERT_FALSE(layout.glyphs.empty());
  // Starts inside out, so the first glyph sets both corners and the rest can only widen the box.
  Vec2 lo(1e9f), hi(-1e9f);
  for (const GlyphQuad& g : layout.glyphs) {
    lo = glm::min(lo, g.min);
    hi = glm::max(hi, g.max);
    for (const Vec2 uv : {g.uvMin, g.uvMax}) {
      EXPECT_GE(uv.x, 0.0f);
      EXPECT_LE(uv.x, 1.0f);
      EXPECT_GE(uv.y, 0.0f);
      EXPECT_LE(uv.y, 1.0f);
    }
  }
  const float width = regular->MeasureWidth("Pit Stop", size);
  // At size 40 this allows 6 pixels.
  const float bearing = 0.15f * size;  // ink may start or end a little inside the advance
  switch (GetParam().align) {
    case TextAlign::Left:
      EXPECT_NEAR(lo.x, rect.x, bearing);
      break;
    case TextAlign::Right:
      EXPECT_NEAR(hi.x, rect.x + rect.width, bearing);
      break;
    case TextAlign::Center:
      EXPECT_NEAR((lo.x + hi.x) * 0.5f, rect.x + rect.width * 0.5f, bearing);
      break;
  }
  EXPECT_NEAR(hi.x - lo.x, width, bearing);
  // Capitals and ascenders fill most of the ascent: the ink sits at the chosen edge.
  const float ascent = regular->Ascent(size), descent = regular->Descent(size);
  switch (GetParam().valign) {
    case TextVAlign::Top:
      EXPECT_NEAR(lo.y, rect.y, 0.3f * size);
      break;
    case TextVAlign::Bottom:
      // Screen y grows downwards, so the baseline lies one descent above the rect's bottom. The
      // tail of the p reaches below it, which the 12 pixels of slack take in.
      EXPECT_NEAR(hi.y, rect.y + rect.height - descent, 0.3f * size);
      break;
    case TextVAlign::Middle:
      EXPECT_NEAR((lo.y + hi.y) * 0.5f, rect.y + rect.height * 0.5f, 0.2f * size);
      break;
  }
  // Whatever the alignment, the ink may leave the rect by no more than a pixel of rounding at the
  // top or bottom.
  EXPECT_GE(lo.y, rect.y - 1.0f);
  EXPECT_LE(hi.y, rect.y + rect.height + 1.0f);
  EXPECT_LT(hi.y - lo.y, ascent + descent);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, FontAlignTest,
    ::testing::Values(AlignCase{"LeftTop", TextAlign::Left, TextVAlign::Top},
                      AlignCase{"CenterMiddle", TextAlign::Center, TextVAlign::Middle},
                      AlignCase{"RightBottom", TextAlign::Right, TextVAlign::Bottom},
                      AlignCase{"RightTop", TextAlign::Right, TextVAlign::Top},
                      AlignCase{"LeftMiddle", TextAlign::Left, TextVAlign::Middle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontTest, WrappingKeepsEveryLineWithinTheWidth) {
  const std::string text = "Fuel and tires wear down one unit for every unit you drive";
  const float width = 200.0f;
  const std::vector<std::string> lines = regular->WrapLines(text, 24.0f, width);
  // Guards the checks below: text that came back as one line would show nothing about wrapping.
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(regular->MeasureWidth(line, 24.0f), width);
    // Each break takes the place of one space, so joining the lines with spaces must restore the
    // text, with no word lost, doubled or split.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, text);
  // Explicit line breaks stay; a word longer than the width overflows on its own line.
  EXPECT_EQ(regular->WrapLines("a\nb", 24.0f, 0.0f), (std::vector<std::string>{"a", "b"}));
  // The space at the break goes too: the second line is "x", without a leading blank.
  EXPECT_EQ(regular->WrapLines("Supercalifragilistic x", 24.0f, 20.0f),
            (std::vector<std::string>{"Supercalifragilistic", "x"}));
}

TEST_F(FontTest, WrappedLayoutStacksLinesOneLineHeightApart) {
  const ScreenRect rect{0, 0, 120, 400};
  const TextLayout one = regular->Layout("Go", 30.0f, rect, TextAlign::Left, TextVAlign::Top, true);
  const TextLayout two =
      regular->Layout("Go\nGo", 30.0f, rect, TextAlign::Left, TextVAlign::Top, true);
  ASSERT_EQ(one.glyphs.size(), 2u);
  ASSERT_EQ(two.glyphs.size(), 4u);
  // Glyphs 0 and 2 are the same letter G on the first and second line, so their tops differ by the
  // line step alone. The counts above also show that the line break draws no glyph.
  EXPECT_NEAR(two.glyphs[2].min.y - two.glyphs[0].min.y, regular->LineHeight(30.0f), 1.0f);
}

TEST_F(FontTest, AtlasesHoldCoverageAtTheirBakedSize) {
  for (int i = 0; i < static_cast<int>(Font::kAtlasSizes.size()); ++i) {
    const FontAtlas& atlas = regular->Atlas(i);
    EXPECT_EQ(atlas.pixelSize, Font::kAtlasSizes[i]);
    // One byte of coverage per pixel, with no padding between rows.
    ASSERT_EQ(atlas.pixels.size(), static_cast<std::size_t>(atlas.width) * atlas.height);
    std::size_t inked = 0;
    for (const auto p : atlas.pixels) inked += p > 128;
    // At least a fiftieth of the pixels must be more than half covered, which a blank or barely
    // filled atlas would fail.
    EXPECT_GT(inked, atlas.pixels.size() / 50) << "size " << atlas.pixelSize;
  }
  // Size 20 is drawn from the 24 pixel atlas, 32 has an exact match, and 500 is beyond the atlases
  // and falls back to 128.
  EXPECT_EQ(Font::kAtlasSizes[Font::AtlasIndexFor(20.0f)], 24);
  EXPECT_EQ(Font::kAtlasSizes[Font::AtlasIndexFor(32.0f)], 32);
  EXPECT_EQ(Font::kAtlasSizes[Font::AtlasIndexFor(500.0f)], 128);
}

// The largest atlases hold ASCII only: a text with other characters at those sizes comes
// whole from a smaller atlas, scaled up to the same size on screen.
TEST_F(FontTest, TextBeyondAsciiAtALargeSizeIsDrawnWhole) {
  const ScreenRect rect{0, 0, 1000, 200};
  const TextLayout ascii =
      bold->Layout("Cafe 5", 100.0f, rect, TextAlign::Left, TextVAlign::Top, false);
  const TextLayout wider =
      bold->Layout("Caf\u00e9 \u20ac5", 100.0f, rect, TextAlign::Left, TextVAlign::Top, false);
  EXPECT_EQ(ascii.atlas, Font::AtlasIndexFor(100.0f));
  EXPECT_LT(wider.atlas, ascii.atlas);
  // Six characters but five quads, since the space draws nothing.
  ASSERT_EQ(ascii.glyphs.size(), 5u);
  ASSERT_EQ(wider.glyphs.size(), 6u);  // C, a, f, e acute, euro, 5
  // Glyph boxes are whole pixels of their atlas: within one of the smaller one's.
  const float pixel = 100.0f / static_cast<float>(Font::kAtlasSizes[wider.atlas]);
  // Just C, a and f are the same in both texts; from the fourth glyph on the letters differ.
  for (int i : {0, 1, 2}) {
    EXPECT_NEAR(wider.glyphs[i].min.x, ascii.glyphs[i].min.x, pixel) << "glyph " << i;
    EXPECT_NEAR(wider.glyphs[i].max.y - wider.glyphs[i].min.y,
                ascii.glyphs[i].max.y - ascii.glyphs[i].min.y, pixel)
        << "glyph " << i;
  }
}

// Once an atlas is on the GPU its pixels leave the heap; layout goes on from the glyph
// boxes, and a second renderer asking for the atlas gets the same pixels baked again.
TEST_F(FontTest, ADroppedAtlasLaysOutAsBeforeAndBakesAgainAlike) {
  const ScreenRect rect{0, 0, 400, 100};
  const int index = Font::AtlasIndexFor(40.0f);
  // A copy, not a reference: DropPixels takes the atlas's own pixels away, and the last check
  // needs the old ones.
  const std::vector<std::uint8_t> pixels = regular->Atlas(index).pixels;
  const TextLayout before =
      regular->Layout("Pit 42", 40.0f, rect, TextAlign::Left, TextVAlign::Top, false);
  regular->DropPixels(index);
  // Laid out before Atlas is asked for again, so the test itself has not yet had the pixels baked
  // back.
  const TextLayout after =
      regular->Layout("Pit 42", 40.0f, rect, TextAlign::Left, TextVAlign::Top, false);
  ASSERT_EQ(after.glyphs.size(), before.glyphs.size());
  for (std::size_t i = 0; i < before.glyphs.size(); ++i) {
    EXPECT_EQ(after.glyphs[i].uvMin, before.glyphs[i].uvMin) << "glyph " << i;
    EXPECT_EQ(after.glyphs[i].max, before.glyphs[i].max) << "glyph " << i;
  }
  EXPECT_EQ(regular->Atlas(index).pixels, pixels);
}

// Bad font files must be refused with the file's name, never crash the loader.
struct BadFontCase {
  const char* name;
  std::string contents;  // empty name: no file at all
};
void PrintTo(const BadFontCase& c, std::ostream* os) { *os << c.name; }

class BadFontTest : public ::testing::TestWithParam<BadFontCase> {};

TEST_P(BadFontTest, IsAContentErrorNamingTheFile) {
  const auto path = std::filesystem::path(::testing::TempDir()) /
                    (std::string("pitlane_font_") + GetParam().name + ".ttf");
  // Clears what an aborted run may have left, or the missing case would find a file. Removing a
  // file that is not there is no error.
  std::filesystem::remove(path);
  // The marker text "<missing>" is what leaves the file unwritten; empty contents still create a
  // file of zero bytes.
  if (GetParam().contents != "<missing>") {
    // The temporary stream closes at the end of the statement, so the file is complete before Font
    // opens it. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << GetParam().contents;
  }
  try {
    Font font(path.string());
    FAIL() << "loaded a broken font";
  } catch (const ContentError& e) {
    // Other exception types are not caught here and fail the test as well.
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
  std::filesystem::remove(path);
}

// Called while the test parameters are built, before a fixture exists, so it reads the file itself
// rather than using the shared fonts.
std::string TruncatedDejaVu(std::size_t bytes) {
  std::ifstream in(Font::kSansPath, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return all.substr(0, bytes);
}

// The png contents give their length, 16, because they hold zero bytes at which a plain C string
// would end.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFontTest,
    ::testing::Values(BadFontCase{"missing", "<missing>"}, BadFontCase{"empty", ""},
                      BadFontCase{"text", "this is not a font at all, just some words"},
                      BadFontCase{"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
                      BadFontCase{"header_only", TruncatedDejaVu(12)},
                      BadFontCase{"truncated", TruncatedDejaVu(4000)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
