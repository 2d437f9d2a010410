// Images and text keep their values in range, whether set in code or in a scene file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/ContentError.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WorldToScreen.h"
#include "support/CaseNames.h"
#include "support/SceneTestContext.h"

namespace {

// One fill amount to set and the amount that must be read back. The two are compared exactly, so
// shown has to be a value the clamp yields bit for bit, such as a limit or the untouched input.
struct FillCase {
  float set, shown;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FillCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << "set " << c.set << ", shown " << c.shown;
}

class ImageFillTest : public ::testing::TestWithParam<FillCase> {
 protected:
  SceneTestContext ctx;
};

TEST_P(ImageFillTest, FillIsClampedToZeroToOne) {
  ctx.Load(R"({"objects": [{"name": "Bar", "components": [{"type": "Image",
      "_fillMethod": "Horizontal"}]}]})");
  auto* image = ctx.Get<UIImage>("Bar");
  image->SetFillAmount(GetParam().set);
  EXPECT_EQ(image->FillAmount(), GetParam().shown);
}

// NaN needs its own case because comparisons with it are false: a plain clamp by less-than tests
// would let it through, while here it must read as 0. The generator builds each test's name from
// the set value, so two cases with equal values would clash.
INSTANTIATE_TEST_SUITE_P(Amounts, ImageFillTest,
                         ::testing::Values(FillCase{1.3f, 1.0f}, FillCase{-0.2f, 0.0f},
                                           FillCase{0.25f, 0.25f},
                                           FillCase{std::numeric_limits<float>::infinity(), 1.0f},
                                           FillCase{std::nanf(""), 0.0f}),
                         [](const auto& i) { return "Set" + NamePart(i.param.set); });

TEST(GraphicFromSceneTest, AuthoredValuesPassTheSameClamps) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "Bar", "components": [
      {"type": "Image", "_fillMethod": "Radial", "_fillAmount": 1.3, "_type": "Circle",
       "_color": [2, 0.5, -1, 1]},
      {"type": "Text", "_text": "MAX", "_fontSize": 0, "_alignment": "Right"},
      {"type": "Shadow", "_effectColor": [0, 0, 0, 3]}]}]})");
  auto* image = ctx.Get<UIImage>("Bar");
  EXPECT_EQ(image->FillAmount(), 1.0f);
  EXPECT_EQ(image->GetFillMethod(), FillMethod::Radial);
  EXPECT_EQ(image->GetImageType(), ImageType::Circle);
  // The extra parentheses keep the preprocessor from splitting the braced colour at its commas
  // into several macro arguments.
  EXPECT_EQ(image->GetColor(), (Color{1, 0.5f, 0, 1}));
  auto* text = ctx.Get<Text>("Bar");
  EXPECT_EQ(text->GetText(), "MAX");
  EXPECT_EQ(text->FontSize(), 1);
  EXPECT_EQ(text->Alignment(), TextAlign::Right);
  ctx.Get<Shadow>("Bar")->SetEffectColor({0, 0, 0, 3});
  EXPECT_EQ(ctx.Get<Shadow>("Bar")->EffectColor().a, 1.0f);
}

// The exception has to come out of Load itself, so a misspelt name stops the scene instead of
// falling back to a default fill method.
TEST(GraphicFromSceneTest, UnknownEnumNameIsAContentError) {
  SceneTestContext ctx;
  EXPECT_THROW(ctx.Load(R"({"objects": [{"name": "Bar", "components": [
      {"type": "Image", "_fillMethod": "Diagonal"}]}]})"),
               ContentError);
}

TEST(WorldToScreenTest, ProjectsThroughTheViewProjectionOntoTheScreen) {
  // A camera at the origin looking along +z, 90 degrees high, square pixels.
  const Mat4 proj = glm::perspectiveLH_NO(glm::radians(90.0f), 1080.0f / 1920.0f, 0.1f, 100.0f);
  // The expected centre, 540 by 960, presumes a 1080 by 1920 screen. The returned z is the
  // distance ahead in world units, here 10, not a normalised depth.
  const Vec3 ahead = WorldToScreen(proj, {0, 0, 10});
  EXPECT_NEAR(ahead.x, 540, 1e-3f);
  EXPECT_NEAR(ahead.y, 960, 1e-3f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  // At 45 degrees up the point lies on the top edge.
  const Vec3 up = WorldToScreen(proj, {0, 10, 10});
  // With a half angle of 45 degrees, 10 up over 10 ahead gives a normalised height of 1, and (1 +
  // 1) / 2 * 1920 = 1920.
  EXPECT_NEAR(up.y, 1920, 1e-2f);
  EXPECT_LT(WorldToScreen(proj, {0, 0, -5}).z, 0.0f);
  // A point in the camera's own plane has a clip w of 0, so a bare perspective divide would give
  // infinity or NaN. Only finiteness is required, not a particular position.
  const Vec3 onPlane = WorldToScreen(proj, {1, 1, 0});
  EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST(CameraTest, ProjectsWhatItLooksAtOntoTheScreen) {
  SceneTestContext ctx;
  ctx.Load(R"({"objects": [{"name": "Cam", "position": [0, 0, -10], "rotation": [0, 90, 0],
      "components": [{"type": "Camera", "_fieldOfView": 500, "_nearClipPlane": -1}]}]})");
  auto* cam = ctx.Get<Camera>("Cam");
  EXPECT_EQ(Camera::Main(), cam);
  // The authored 500 and -1 are out of range and come back as the nearest limits, which keeps the
  // projection usable.
  EXPECT_EQ(cam->FieldOfView(), 179.0f);
  EXPECT_EQ(cam->NearClipPlane(), 0.001f);
  cam->SetFieldOfView(60);
  // Turned to look along +x: a point ahead lands in the middle, one to its right
  // (toward -z) on the right half, one above on the upper half.
  const Vec3 ahead = cam->WorldToScreenPoint({20, 0, -10});
  EXPECT_NEAR(ahead.x, 540, 1e-2f);
  EXPECT_NEAR(ahead.y, 960, 1e-2f);
  EXPECT_NEAR(ahead.z, 20, 1e-3f);
  EXPECT_GT(cam->WorldToScreenPoint({20, 0, -15}).x, 540);
  EXPECT_GT(cam->WorldToScreenPoint({20, 3, -10}).y, 960);
}

}  // namespace
