// The finish gantry's banner on the shipped tracks: a chequered flag (dark and light checks
// that tell apart at a glance), and while the grid waits and the start lamps slide away it
// stays clear of the race interface instead of crossing the top of the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.0f / 60.0f;

float Luminance(Color c) {
  auto linear = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The banner's box on screen, or an empty rectangle when it is out of sight behind.
UIRect OnScreen(const Camera& lens, const Transform& banner, Vec3 size) {
  UIRect r{Vec2(1e9f), Vec2(-1e9f)};
  for (int i = 0; i < 8; ++i) {
    const Vec3 local((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                     (i & 4 ? 0.5f : -0.5f) * size.z);
    const Vec3 s = lens.WorldToScreenPoint(banner.TransformPoint(local));
    if (s.z <= 0) return UIRect{};
    r.min = glm::min(r.min, Vec2(s.x, s.y));
    r.max = glm::max(r.max, Vec2(s.x, s.y));
  }
  // Only the part inside the picture counts.
  r.min = glm::max(r.min, Vec2(0));
  r.max = glm::min(r.max, Vec2(kWidth, kHeight));
  return r;
}

bool Empty(const UIRect& r) { return r.min.x >= r.max.x || r.min.y >= r.max.y; }

bool Overlap(const UIRect& a, const UIRect& b) {
  if (Empty(a) || Empty(b)) return false;
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class FinishBanner : public ::testing::TestWithParam<const char*> {
 protected:
  FinishBanner() : ctx(PITLANE_CONTENT_DIR) {
    Canvas::SetScreenSize(kWidth, kHeight);
    PlayerStats::SetIsFirstPlaySession(false);
  }
  ~FinishBanner() override { Canvas::SetScreenSize(1080, 1920); }
  void Load() {
    ASSERT_NE(SceneManager::LoadSceneFile(std::string("scenes/track-") + GetParam() + ".json"),
              nullptr);
    banner = ctx.Find("FinishLine/Banner");
    ASSERT_NE(banner, nullptr);
  }
  SceneTestContext ctx;
  GameObject* banner = nullptr;
};

TEST_P(FinishBanner, IsAChequeredFlag) {
  Load();
  const Color light = banner->GetComponent<MeshRenderer>()->GetColor();
  int checks = 0;
  for (int i = 0; i < banner->transform()->ChildCount(); ++i) {
    Transform* child = banner->transform()->GetChild(i);
    const Color dark = child->gameObject()->GetComponent<MeshRenderer>()->GetColor();
    EXPECT_GE((Luminance(light) + 0.05f) / (Luminance(dark) + 0.05f), 7.0f)
        << child->gameObject()->Name();
    ++checks;
  }
  EXPECT_GE(checks, 8);
}

TEST_P(FinishBanner, StaysClearOfTheInterfaceThroughTheStart) {
  Load();
  auto* car = ctx.Get<CarPlayer>("PlayerCar");
  auto* lens = ctx.Get<Camera>("ChaseCamera/Lens");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(lens, nullptr);
  const Vec3 size = banner->GetComponent<MeshRenderer>()->Size();
  // From the first frame until the lamps have slid away, a while after the start.
  float startedAt = -1;
  for (float t = 0; t < 20 && (startedAt < 0 || t < startedAt + 2); t += kDt) {
    ctx.Step(1, kDt);
    if (startedAt < 0 && car->IsStartingRace()) startedAt = t;
    const UIRect seen = OnScreen(*lens, *banner->transform(), size);
    for (Graphic* g : Canvas::DrawOrder()) {
      const UIRect r = g->Rect()->ScreenRectangle();
      if (r.Size().x >= kWidth && r.Size().y >= kHeight) continue;  // full-screen overlays
      ASSERT_FALSE(Overlap(seen, r))
          << "at " << t << " s the banner (" << seen.min.y << ".." << seen.max.y
          << " px up) lies behind " << g->gameObject()->Name() << " (" << r.min.y << ".." << r.max.y
          << " px up)";
    }
  }
  EXPECT_GE(startedAt, 0) << "the race never started";
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, FinishBanner,
                         ::testing::Values("coast", "forest", "desert"));

}  // namespace
