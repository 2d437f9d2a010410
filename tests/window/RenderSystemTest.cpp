// Scenes drawn by the render system: cameras in depth order with their clear modes and
// layers, lighting from the scene's light, and the interface on top.
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WindowTestEnvironment.h"
#include "platform/effects/Light.h"
#include "platform/render/CameraPass.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "support/SceneTestContext.h"

namespace {

// A red box 10 units ahead of the base camera; a second scene holds a blue box on
// layer 5 far off to the side with its own camera looking at it from the right half.
const char* kBase = R"({"objects": [
    {"name": "Sun", "rotation": [30, 0, 0], "components": [{"type": "Light", "_intensity": 0.5}]},
    {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Red", "components": [{"type": "MeshRenderer", "_size": [4, 4, 4],
      "_color": [1, 0, 0, 1]}]}]})";

const char* kOverlay = R"({"objects": [
    {"name": "OverlayCam", "position": [500, 0, -10], "components": [{"type": "Camera",
      "_depth": 1, "_clearFlags": "DepthOnly", "_cullingMask": 32,
      "_viewportMin": [0.5, 0], "_viewportMax": [1, 1]}]},
    {"name": "Blue", "layer": 5, "position": [500, 0, 0], "components": [
      {"type": "MeshRenderer", "_size": [3, 3, 3], "_color": [0, 0, 1, 1]}]},
    {"name": "Hidden", "layer": 0, "position": [500, 0, -5], "components": [
      {"type": "MeshRenderer", "_size": [1, 1, 1], "_color": [0, 1, 0, 1]}]}]})";

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PITLANE_REQUIRE_WINDOW();
    window = &WindowTestEnvironment::SharedWindow();
    width = window->Width();
    height = window->Height();
    Canvas::SetScreenSize(width, height);
    RenderSystem::Service().Attach(&WindowTestEnvironment::SharedRenderer());
  }
  void TearDown() override {
    if (!window) return;
    RenderSystem::Service().Attach(nullptr);
    Canvas::SetScreenSize(1080, 1920);
  }

  Image Frame() {
    ctx.Step(1, 0.02f);
    EXPECT_TRUE(RenderSystem::Service().FrameDrawn());
    Image image = Screenshot::Capture(width, height);
    window->Present();
    window->PumpEvents();
    return image;
  }
  // Where a world point lands in a capture, through a camera (first row at the top).
  Vec2 Pixel(const Camera& cam, Vec3 world) const {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, static_cast<float>(height) - s.y};
  }
  static Color At(const Image& image, Vec2 p) {
    return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  SceneTestContext ctx;
  Window* window = nullptr;
  int width = 0;
  int height = 0;
};

TEST_F(RenderSystemTest, SkyAndALitBoxFromTheSceneCamera) {
  ctx.Load(kBase);
  const Image image = Frame();
  const Color sky = image.Pixel(width / 2, 2);
  EXPECT_GT(sky.b, sky.r + 0.2f) << "blue sky at the top";
  const Color box = At(image, Pixel(*ctx.Get<Camera>("Cam"), Vec3(0, 0, -2)));
  EXPECT_GT(box.r, 0.5f);
  EXPECT_LT(box.g, 0.15f);
  EXPECT_LT(box.b, 0.15f);
}

TEST_F(RenderSystemTest, TheLightsEnabledFlagLightsTheBox) {
  ctx.Load(kBase);
  const Vec2 face = Pixel(*ctx.Get<Camera>("Cam"), Vec3(0, 0, -2));
  const float lit = At(Frame(), face).r;
  ctx.Find("Sun")->GetComponent<Light>()->SetEnabled(false);
  const float unlit = At(Frame(), face).r;
  EXPECT_LT(unlit, lit - 0.05f) << "without its light the box has only the ambient";
}

TEST_F(RenderSystemTest, ACameraLoadedOnTopDrawsOverTheSceneBelowWithItsOwnLayers) {
  ctx.Load(kBase);
  ctx.Load(kOverlay, "overlay.json");
  const Image image = Frame();
  const Camera& overlay = *ctx.Get<Camera>("OverlayCam");
  const Vec2 blue = Pixel(overlay, Vec3(500, 0, -1.5f));
  EXPECT_GT(blue.x, width * 0.5f) << "the overlay camera draws into its right half";
  const Color c = At(image, blue);
  EXPECT_GT(c.b, 0.5f);
  EXPECT_LT(c.r, 0.2f);
  EXPECT_LT(c.g, 0.2f) << "the green box on layer 0 is not on the overlay's layers";
  // DepthOnly keeps what the first camera drew around its own shapes: the sky.
  const Color around = image.Pixel(width * 7 / 8, 2);
  EXPECT_GT(around.b, around.r + 0.2f);
}

TEST_F(RenderSystemTest, InterfaceImagesAndTextDrawOverTheScene) {
  ctx.Load(kBase);
  ctx.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 0], "_pivot": [0.5, 0],
         "_anchoredPosition": [0, 0], "_sizeDelta": [0, 400]},
        {"type": "Image", "_color": [1, 1, 0, 1]}], "children": [
        {"name": "Label", "components": [
          {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1],
           "_sizeDelta": [0, 0]},
          {"type": "Text", "_text": "IIIIIIIIII", "_fontSize": 300, "_bold": true,
           "_color": [0, 0, 1, 1]}]}]}]}]})",
           "ui.json");
  const Image image = Frame();
  // The panel covers the bottom 400 of 1920 reference units, at the screen's scale.
  const int panelTop = height - static_cast<int>(400.0f * height / 1920.0f);
  EXPECT_GT(image.Pixel(3, height - 3).r, 0.9f) << "the yellow panel's corner";
  EXPECT_GT(image.Pixel(3, height - 3).g, 0.9f);
  int ink = 0;
  for (int y = panelTop; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Color p = image.Pixel(x, y);
      ink += p.b > 0.8f && p.r < 0.2f;
    }
  EXPECT_GT(ink, 100) << "blue text inside the panel";
}

// A renderer readied behind loading frames (shaders, first draws, the scaled view's
// target, the glyph atlases) shows only the loading colour meanwhile, and then draws
// the scene exactly as one drawn cold does, text included (the atlases' pixels went
// with the first renderer's upload and are baked again for this one).
TEST_F(RenderSystemTest, APreparedRendererShowsLoadingFramesThenTheSameScene) {
  ctx.Load(kBase);
  ctx.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
        {"type": "Text", "_text": "PIT 42", "_fontSize": 120, "_color": [1, 1, 0, 1]}]}]}]})",
           "ui.json");
  const Image cold = Frame();
  {
    Renderer prepared;
    RenderSystem::Service().Attach(&prepared);
    int steps = 0;
    bool ready = false;
    while (!ready && steps < 40) {
      ready = RenderSystem::Service().Prepare(width, height, /*scaledView=*/true);
      ++steps;
      const Image loading = Screenshot::Capture(width, height);
      window->Present();
      const Color c = loading.Pixel(width / 2, height / 2);
      ASSERT_NEAR(c.r, CameraPass().clearColour.r, 0.01f) << "step " << steps;
      ASSERT_NEAR(c.b, CameraPass().clearColour.b, 0.01f) << "step " << steps;
    }
    ASSERT_TRUE(ready);
    EXPECT_GT(steps, 4) << "the work is spread over frames";
    const Image warm = Frame();
    int differing = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Color a = cold.Pixel(x, y), b = warm.Pixel(x, y);
        differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.02f;
      }
    EXPECT_EQ(differing, 0);
    RenderSystem::Service().Attach(&WindowTestEnvironment::SharedRenderer());
  }
}

}  // namespace
