// The Camera's drawing fields: viewport, layers it sees, clear mode from scene files.
#include "platform/ui/Camera.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "support/SceneTestContext.h"

namespace {

class CameraViewport : public ::testing::Test {
 protected:
  CameraViewport() { Canvas::SetScreenSize(1000, 2000); }
  ~CameraViewport() override { Canvas::SetScreenSize(1080, 1920); }
  Camera* Load(const std::string& fields) {
    ctx.Load(R"({"objects": [{"name": "Cam", "position": [0, 0, -10], "components": [
        {"type": "Camera")" +
             fields + "}]}]}");
    return ctx.Get<Camera>("Cam");
  }
  SceneTestContext ctx;
};

TEST_F(CameraViewport, ReadsItsDrawingFieldsFromTheSceneFile) {
  Camera* cam = Load(R"(, "_clearFlags": "DepthOnly", "_backgroundColor": [0.1, 0.2, 0.3, 1],
      "_depth": 3, "_cullingMask": 32)");
  EXPECT_EQ(cam->ClearFlags(), ClearMode::DepthOnly);
  EXPECT_EQ(cam->BackgroundColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(cam->Depth(), 3.0f);
  EXPECT_TRUE(cam->SeesLayer(5));
  EXPECT_FALSE(cam->SeesLayer(0));
  EXPECT_FALSE(cam->SeesLayer(32)) << "there is no layer 32";
}

TEST_F(CameraViewport, SeesEveryLayerByDefault) {
  Camera* cam = Load("");
  for (int layer = 0; layer < 32; ++layer) EXPECT_TRUE(cam->SeesLayer(layer)) << layer;
}

TEST_F(CameraViewport, ViewportCornersAreClampedAndOrdered) {
  Camera* cam = Load(R"(, "_viewportMin": [-1, 0.5], "_viewportMax": [0.5, 0.25])");
  EXPECT_EQ(cam->Viewport(), Vec4(0, 0.5f, 0.5f, 0));
}

TEST_F(CameraViewport, AHalfScreenViewportProjectsIntoItsHalf) {
  // The top half of a 1000x2000 screen is 1000x1000: square, so a point 45 degrees off
  // the axis at a 90 degree field of view lands on the half's edge.
  Camera* cam = Load(R"(, "_fieldOfView": 90, "_viewportMin": [0, 0.5])");
  const Vec3 centre = cam->WorldToScreenPoint(Vec3(0, 0, 0));
  EXPECT_NEAR(centre.x, 500.0f, 0.5f);
  EXPECT_NEAR(centre.y, 1500.0f, 0.5f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-3f);
  const Vec3 edge = cam->WorldToScreenPoint(Vec3(10, 10, 0));
  EXPECT_NEAR(edge.x, 1000.0f, 0.5f);
  EXPECT_NEAR(edge.y, 2000.0f, 0.5f);
}

}  // namespace
