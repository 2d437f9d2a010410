/*
 * Writes small images as PNG files, reads them back and compares pixels, and checks that failures
 * to read or write surface as ContentError, with the path in the message where a test looks for
 * it. Files go to the temp directory under a common prefix, and each test uses its own names.
 */
#include "platform/render/Image.h"

#include "platform/core/ContentError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path Temp(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("pitlane_image_" + name);
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
  Image image(7, 3, 4);
  // The 84 bytes all differ, because 37 is odd and so shares no factor with 256; index 7, for
  // example, gives 259 % 256 = 3. Swapped rows, columns or channels therefore show up.
  for (std::size_t i = 0; i < image.Pixels().size(); ++i) {
    image.Pixels()[i] = static_cast<std::uint8_t>(i * 37 % 256);
  }
  const auto path = Temp("roundtrip.png");
  image.SavePng(path.string());
  const Image back = Image::Load(path.string());
  EXPECT_EQ(back.Width(), 7);
  EXPECT_EQ(back.Height(), 3);
  EXPECT_EQ(back.Pixels(), image.Pixels());
  std::filesystem::remove(path);
}

TEST(ImageTest, RgbImagesLoadAsOpaqueRgba) {
  Image rgb(2, 2, 3);
  // Row by row from the top: red and green, then blue and a dark grey-blue. Pixel(1, 0) is thus
  // green and Pixel(0, 1) blue, each with an alpha of 1 added on loading.
  rgb.Pixels() = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
  const auto path = Temp("rgb.png");
  rgb.SavePng(path.string());
  const Image back = Image::Load(path.string());
  ASSERT_EQ(back.Channels(), 4);
  EXPECT_EQ(back.Pixel(1, 0), (Color{0, 1, 0, 1}));
  EXPECT_EQ(back.Pixel(0, 1), (Color{0, 0, 1, 1}));
  EXPECT_EQ(back.Pixel(5, 5), (Color{0, 0, 0, 0})) << "outside reads as transparent";
  std::filesystem::remove(path);
}

struct BadImageCase {
  const char* name;
  std::string contents;  // "<missing>": no file
};
void PrintTo(const BadImageCase& c, std::ostream* os) { *os << c.name; }

class BadImageTest : public ::testing::TestWithParam<BadImageCase> {};

TEST_P(BadImageTest, IsAContentErrorNamingTheFile) {
  const auto path = Temp(std::string(GetParam().name) + ".png");
  std::filesystem::remove(path);
  if (GetParam().contents != "<missing>") {
    std::ofstream(path, std::ios::binary) << GetParam().contents;
  }
  try {
    Image::Load(path.string());
    FAIL() << "loaded a broken image";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
  std::filesystem::remove(path);
}

// The 20 bytes of the truncated file end right after the width field of its first chunk, so the
// height is already missing.
INSTANTIATE_TEST_SUITE_P(
    Files, BadImageTest,
    ::testing::Values(BadImageCase{"missing", "<missing>"}, BadImageCase{"empty", ""},
                      BadImageCase{"text", "not a picture"},
                      BadImageCase{"truncated_png",
                                   std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageTest, WritingWhereNoFileCanBeIsAContentError) {
  const Image image(2, 2, 3);
  const std::string path = "/nonexistent-dir/shot.png";
  try {
    image.SavePng(path);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
  }
  // An image without pixels is refused even though its target lies in the temp directory.
  EXPECT_THROW(Image().SavePng(Temp("empty.png").string()), ContentError);
}

}  // namespace
