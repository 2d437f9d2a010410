/*
 * Draws small scenes through the shared Renderer into a real GL window, reads the pixels back and
 * compares them with colours expected at projected points. A fixture builds the camera passes,
 * runs the draw calls between BeginFrame and EndFrame, and captures the image before it is
 * presented. Its projection helper repeats the camera's own matrices on the CPU, so a world point
 * can be looked up in the captured image. Interface shapes run as a table of cases over the same
 * fixture. The window and renderer are shared with other tests, so each test sets up its own
 * passes and clear colours.
 */
#include "platform/render/Renderer.h"

#include "WindowTestEnvironment.h"
#include "platform/core/ContentError.h"
#include "platform/render/Primitives.h"
#include "platform/render/Screenshot.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kTolerance = 0.06f;  // per channel, 0..1

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = kTolerance) {
  // Each colour channel must match on its own and alpha is not compared. Returning an
  // AssertionResult instead of a bool lets a failed EXPECT_TRUE print both colours.
  if (std::abs(actual.r - expected.r) <= tolerance &&
      std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected ("
         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The macro's GTEST_SKIP returns from SetUp, so without a window the pointers below stay null
    // and GoogleTest does not run the test body.
    PITLANE_REQUIRE_WINDOW();
    window = &WindowTestEnvironment::SharedWindow();
    renderer = &WindowTestEnvironment::SharedRenderer();
    width = window->Width();
    height = window->Height();
  }

  // The game's frame: left-handed, Y up, looking along +z from behind and above.
  CameraPass Camera(Vec3 eye, Vec3 target, ClearMode clear) const {
    CameraPass c;
    // The up vector is fixed, so eye and target must not lie on one vertical line, or the view
    // matrix degenerates.
    c.view = glm::lookAtLH(eye, target, Vec3(0, 1, 0));
    // The 60 degrees are vertical. In the 270 by 480 window the view reaches 0.577 units up and
    // about 0.325 sideways per unit of distance, so at distance 5 a sampled point needs |x| below
    // about 1.62. The NO variant maps depth to -1..1, which is GL's default clip range.
    c.projection = glm::perspectiveLH_NO(
        glm::radians(60.0f), static_cast<float>(width) / static_cast<float>(height), 0.3f, 500.0f);
    c.clear = clear;
    return c;
  }

  // Where a world point lands in a captured image (first row at the top).
  Vec2 Project(const CameraPass& c, Vec3 p) const {
    const Vec4 clip = c.projection * c.view * Vec4(p, 1.0f);
    // The divide by w needs a point in front of the camera; one behind it would land at a mirrored
    // position.
    const Vec3 ndc = Vec3(clip) / clip.w;
    // NDC y points up while image rows run down, so y is negated. In a 270 by 480 image, NDC (0,
    // 0) becomes (135, 240) and NDC y = 1 becomes row 0.
    return {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height};
  }

  // Runs the callback as the body of one frame; the callback has to begin a camera itself before
  // drawing. The capture precedes Present because a back buffer's contents are undefined after a
  // swap. Events pumped here are discarded.
  Image Frame(const std::function<void()>& draw) {
    renderer->BeginFrame(width, height);
    draw();
    renderer->EndFrame();
    Image image = Screenshot::Capture(width, height);
    window->Present();
    window->PumpEvents();
    return image;
  }

  static Color At(const Image& image, Vec2 p) {
    // The casts truncate to the pixel that contains the point, with no bounds check here, so
    // callers pick points that project inside the image.
    return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  Window* window = nullptr;
  Renderer* renderer = nullptr;
  int width = 0;
  int height = 0;
};

TEST_F(RendererTest, SkyBoxPanelAndTextEachShowTheirColour) {
  Font font(Font::kSansBoldPath);
  const GpuMesh box(Primitives::Box(Vec3(2), Color{0.9f, 0.15f, 0.1f, 1.0f}));
  const CameraPass camera = Camera(Vec3(0, 3, -8), Vec3(0, 1, 0), ClearMode::Sky);
  const Color panel{0.1f, 0.12f, 0.2f, 1.0f};
  const Color white{1, 1, 1, 1};
  // At 270 by 480 this spans x 20 to 250 and y 370 to 460. Its centre is x = 135, the same as
  // width * 0.5, which the ink check below relies on.
  const ScreenRect panelRect{20.0f, height - 110.0f, width - 40.0f, 90.0f};
  const Image image = Frame([&] {
    renderer->BeginCamera(camera);
    renderer->Draw(box, glm::translate(Mat4(1.0f), Vec3(0, 1, 0)));
    renderer->Ui().Rect(panelRect, panel);
    TextStyle text;
    text.size = 48.0f;
    text.colour = white;
    text.align = TextAlign::Center;
    text.valign = TextVAlign::Middle;
    renderer->Ui().DrawText(font, "PIT", panelRect, text);
  });

  const Color sky = image.Pixel(width / 2, 2);
  EXPECT_GT(sky.b, 0.7f);
  EXPECT_GT(sky.b, sky.r + 0.25f) << "the top of the sky is blue";
  // Sky pales toward the horizon.
  const Color lower = image.Pixel(width / 2, static_cast<int>(Project(camera, Vec3(0, 3, 400)).y));
  EXPECT_GT(lower.r, sky.r + 0.2f);

  // The box is moved up by 1, so (0, 1, -1) is the centre of the face turned toward the camera at
  // z = -8.
  const Color boxColour = At(image, Project(camera, Vec3(0, 1, -1)));
  EXPECT_GT(boxColour.r, 0.5f);
  EXPECT_LT(boxColour.g, 0.25f);
  EXPECT_LT(boxColour.b, 0.25f);

  EXPECT_TRUE(
      Near(image.Pixel(static_cast<int>(panelRect.x) + 4, static_cast<int>(panelRect.y) + 4), panel,
           0.02f));
  // The text's ink lies inside the panel, centred, and only there.
  const float textWidth = font.MeasureWidth("PIT", 48.0f);
  // Near-white pixels in the panel are sorted by their distance from its centre line. Half the
  // measured width plus 2 pixels counts as text and the rest as stray, so misaligned or overwide
  // text makes strayInk nonzero.
  int inked = 0, strayInk = 0;
  for (int y = static_cast<int>(panelRect.y); y < static_cast<int>(panelRect.y + panelRect.height);
       ++y) {
    for (int x = static_cast<int>(panelRect.x); x < static_cast<int>(panelRect.x + panelRect.width);
         ++x) {
      if (!Near(image.Pixel(x, y), white, 0.05f)) continue;
      const bool inText = std::abs(x - width * 0.5f) < textWidth * 0.5f + 2.0f;
      (inText ? inked : strayInk)++;
    }
  }
  EXPECT_GT(inked, 200);
  EXPECT_EQ(strayInk, 0);
}

TEST_F(RendererTest, LaterCamerasDrawOverEarlierOnesByTheirClearMode) {
  const GpuMesh red(Primitives::Box(Vec3(2), Color{1, 0, 0, 1}));
  const GpuMesh blue(Primitives::Box(Vec3(8), Color{0, 0, 1, 1}));
  const CameraPass first = Camera(Vec3(0, 0, -5), Vec3(0), ClearMode::Colour);
  CameraPass overlay = Camera(Vec3(0, 0, -5), Vec3(0), ClearMode::DepthOnly);
  // This third pass draws nothing and clears nothing. If beginning it wiped the image, every
  // colour check below would fail.
  CameraPass untouched = overlay;
  untouched.clear = ClearMode::Nothing;
  CameraPass firstGreen = first;
  firstGreen.clearColour = Color{0, 1, 0, 1};
  const Image image = Frame([&] {
    renderer->BeginCamera(firstGreen);
    renderer->Draw(red, Mat4(1.0f));
    // Far behind the red box, but the overlay's depth was cleared: it wins.
    renderer->BeginCamera(overlay);
    // The blue box spans y -10 to -2 and its front face is at z = 16, 21 units from the eye. Its
    // top edge therefore appears at a slope of -2/21, about -0.10, just below the screen centre,
    // which stays red.
    renderer->Draw(blue, glm::translate(Mat4(1.0f), Vec3(0, -6, 20)));
    renderer->BeginCamera(untouched);
  });
  const Color centre = image.Pixel(width / 2, height / 2);
  EXPECT_GT(centre.r, 0.5f) << "red box above the blue one's top edge";
  // This point has a slope of -2.5/21, about -0.12. The red front face, 4 units away, reaches down
  // to -1/4, so both boxes cover the pixel and blue shows only if the overlay cleared the depth.
  const Vec2 blueTop = Project(overlay, Vec3(0, -2.5f, 16));
  EXPECT_GT(At(image, blueTop).b, 0.4f);
  EXPECT_LT(At(image, blueTop).r, 0.1f);
  EXPECT_TRUE(Near(image.Pixel(2, 2), Color{0, 1, 0, 1}, 0.02f)) << "first camera's clear colour";
}

TEST_F(RendererTest, FogHidesWhatIsBeyondItsEnd) {
  const GpuMesh box(Primitives::Box(Vec3(1), Color{0.9f, 0.2f, 0.1f, 1.0f}));
  CameraPass camera = Camera(Vec3(0, 0, -5), Vec3(0), ClearMode::Colour);
  // Black differs from the fog colour, so a fog-coloured pixel at the far box shows that the box
  // was drawn and fully fogged, not that the background came through.
  camera.clearColour = Color{0, 0, 0, 1};
  camera.fog.mode = FogMode::Linear;
  camera.fog.colour = Color{0.7f, 0.8f, 0.9f, 1.0f};
  camera.fog.start = 2.0f;
  camera.fog.end = 10.0f;
  const Image image = Frame([&] {
    renderer->BeginCamera(camera);
    renderer->Draw(box, glm::translate(Mat4(1.0f), Vec3(0.4f, 0, -2)));  // 3 units away
    renderer->Draw(box, glm::translate(Mat4(1.0f), Vec3(-2.5f, 0, 8)));  // 13 units away
  });
  // The sampled faces are half a unit nearer than the box centres, at depths 2.5 and 12.5. With a
  // linear ramp from 2 to 10 the first gets (2.5 - 2) / 8, about 6% fog, and the second is past
  // the end. The sideways offsets keep the near box from covering the far one.
  const Color near = At(image, Project(camera, Vec3(0.4f, 0, -2.5f)));
  const Color far = At(image, Project(camera, Vec3(-2.5f, 0, 7.5f)));
  EXPECT_TRUE(Near(far, camera.fog.colour, 0.02f));
  EXPECT_GT(near.r, near.b + 0.3f) << "a close box keeps its colour";
}

TEST_F(RendererTest, ParticlesBlendByTheirAlpha) {
  CameraPass camera = Camera(Vec3(0, 0, -5), Vec3(0), ClearMode::Colour);
  camera.clearColour = Color{0, 0, 1, 1};
  const std::vector<ParticleQuad> particles{
      {Vec3(0), 2.0f, 0.0f, Color{1, 0, 0, 0.5f}, ParticleShape::Square},
      {Vec3(0.4f, 0.4f, -1.0f), 0.2f, 0.0f, Color{0, 0, 0, 0.0f}, ParticleShape::Disc}};
  const Image image = Frame([&] {
    renderer->BeginCamera(camera);
    renderer->DrawParticles(particles);
  });
  // Red at alpha 0.5 over the blue clear colour gives 0.5 red plus 0.5 blue. The next point, at x
  // = 1.3, is beyond the square's edge but still in view, so it must keep the pure clear colour.
  EXPECT_TRUE(Near(At(image, Project(camera, Vec3(0.2f, -0.3f, 0))), Color{0.5f, 0, 0.5f, 1}));
  EXPECT_TRUE(Near(At(image, Project(camera, Vec3(1.3f, 0, 0))), Color{0, 0, 1, 1}, 0.02f));
}

struct UiSample {
  Vec2 at;  // pixels from the shape's rect's top-left
  bool filled;
};

struct UiShapeCase {
  const char* name;
  ImageStyle style;
  std::vector<UiSample> samples;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name;
// without it a failing parameter would be dumped as raw bytes.
void PrintTo(const UiShapeCase& c, std::ostream* os) { *os << c.name; }

ImageStyle Style(float radius, FillMethod fill = FillMethod::None, float amount = 1.0f,
                 bool fromEnd = false, float start = 0.0f) {
  ImageStyle s;
  // Red differs from the test's background by 0.9, so the 0.02 tolerance cannot confuse filled
  // with empty, even though the blue channels are equal.
  s.colour = Color{1.0f, 0.8f, 0.1f, 1.0f};
  s.cornerRadius = radius;
  s.fill = fill;
  s.fillAmount = amount;
  s.fillFromEnd = fromEnd;
  s.fillStartDegrees = start;
  return s;
}

class UiShapeTest : public RendererTest, public ::testing::WithParamInterface<UiShapeCase> {};

TEST_P(UiShapeTest, CoversExactlyItsShape) {
  // A 100 by 100 rect makes the sample offsets read as percentages of the shape; an offset above
  // 100 lies outside it.
  const ScreenRect rect{50, 100, 100, 100};
  const Color background{0.1f, 0.1f, 0.1f, 1.0f};
  CameraPass camera = Camera(Vec3(0, 0, -5), Vec3(0), ClearMode::Colour);
  camera.clearColour = background;
  const Image image = Frame([&] {
    renderer->BeginCamera(camera);
    renderer->Ui().Draw(rect, GetParam().style);
  });
  for (const UiSample& s : GetParam().samples) {
    const Color expected = s.filled ? GetParam().style.colour : background;
    EXPECT_TRUE(Near(At(image, Vec2(rect.x, rect.y) + s.at), expected, 0.02f))
        << "at " << s.at.x << ", " << s.at.y;
  }
}

// Offsets run right and down. For radius 30 the corner's centre is (30, 30), and (2, 2) is about
// 39.6 away, hence empty; for radius 50, (10, 10) is about 56.6 from the middle. Radial fills
// start at the top and run clockwise, so a quarter started at 90 degrees covers the bottom right,
// while a quarter from the end covers the top left. The names become part of the test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Shapes, UiShapeTest,
    ::testing::Values(
        UiShapeCase{"Rect", Style(0), {{{1, 1}, true}, {{98, 98}, true}, {{101, 50}, false}}},
        UiShapeCase{"Rounded", Style(30), {{{2, 2}, false}, {{50, 2}, true}, {{2, 50}, true}}},
        UiShapeCase{"Circle",
                    Style(50),
                    {{{50, 50}, true}, {{10, 10}, false}, {{90, 90}, false}, {{50, 3}, true}}},
        UiShapeCase{"HalfFromLeft",
                    Style(0, FillMethod::Horizontal, 0.5f),
                    {{{25, 50}, true}, {{75, 50}, false}}},
        UiShapeCase{"QuarterFromRight",
                    Style(0, FillMethod::Horizontal, 0.25f, true),
                    {{{90, 50}, true}, {{60, 50}, false}, {{10, 50}, false}}},
        UiShapeCase{"RadialHalfClockwiseFromTop",
                    Style(0, FillMethod::Radial, 0.5f),
                    {{{75, 50}, true}, {{25, 50}, false}, {{75, 10}, true}}},
        UiShapeCase{"RadialQuarterAnticlockwise",
                    Style(0, FillMethod::Radial, 0.25f, true),
                    {{{25, 25}, true}, {{75, 25}, false}, {{25, 75}, false}}},
        UiShapeCase{"RadialQuarterFromTheRight",
                    Style(0, FillMethod::Radial, 0.25f, false, 90),
                    {{{75, 75}, true}, {{75, 25}, false}, {{25, 75}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, SpritesKeepTheirPixelsAndMissingOnesNameTheFile) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "pitlane_sprite.png";
  Image png(2, 1, 4);
  png.Pixels() = {255, 0, 0, 255, 0, 0, 255, 128};  // red, then half-transparent blue
  png.SavePng(path.string());
  const Texture& sprite = renderer->Sprite(path.string());
  // Comparing addresses, not contents, shows that the second request returns the same Texture
  // object.
  EXPECT_EQ(&sprite, &renderer->Sprite(path.string())) << "loaded once";
  CameraPass camera = Camera(Vec3(0, 0, -5), Vec3(0), ClearMode::Colour);
  camera.clearColour = Color{0, 0, 0, 1};
  const Image image = Frame([&] {
    renderer->BeginCamera(camera);
    // Each of the two texels is stretched to 100 pixels, so x = 50 and x = 150 are texel centres,
    // where blending between neighbours has no effect. Alpha 128/255 over black leaves about 0.5
    // blue.
    renderer->Ui().Sprite({0, 0, 200, 100}, sprite);
  });
  EXPECT_TRUE(Near(image.Pixel(50, 50), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(image.Pixel(150, 50), Color{0, 0, 0.5f, 1}));
  std::filesystem::remove(path);

  const std::string missing = "/nonexistent/sprites/none.png";
  try {
    renderer->Sprite(missing);
    // Reached only if nothing was thrown. Other exception types are not caught here and fail the
    // test too.
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
  }
}

TEST_F(RendererTest, ScreenshotFileHoldsTheFrame) {
  CameraPass camera = Camera(Vec3(0, 0, -5), Vec3(0), ClearMode::Colour);
  camera.clearColour = Color{0.2f, 0.4f, 0.6f, 1};
  // The frame is written out by hand because Save takes the place of Frame's capture, and it too
  // must come before Present.
  renderer->BeginFrame(width, height);
  renderer->BeginCamera(camera);
  renderer->Ui().Rect({0, 0, 10, 10}, Color{1, 1, 1, 1});
  renderer->EndFrame();
  const auto path = std::filesystem::path(::testing::TempDir()) / "pitlane_shot.png";
  Screenshot::Save(path.string(), width, height);
  window->Present();
  const Image back = Image::Load(path.string());
  EXPECT_EQ(back.Width(), width);
  EXPECT_EQ(back.Height(), height);
  // The white square is only in the top-left corner, so a file saved upside down would show the
  // clear colour here.
  EXPECT_TRUE(Near(back.Pixel(5, 5), Color{1, 1, 1, 1}, 0.01f)) << "first row is the top";
  EXPECT_TRUE(Near(back.Pixel(width - 5, height - 5), camera.clearColour, 0.01f));
  std::filesystem::remove(path);
}

}  // namespace
