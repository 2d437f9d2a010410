// The chase camera keeps the whole player's car in a portrait picture: through the real
// track scenes, with the steering held at either bound, on straights, in bends and into
// the pit lane, every corner of the body projects inside a 540x960 view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "support/SceneTestContext.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kRaceSeconds = 40.0f;   // past the first bends and into the pit lane
constexpr float kSettleSeconds = 1.5f;  // the camera eases in after the start

struct Case {
  const char* track;
  float steer;       // -1 or +1: the side the finger is dragged to at the start
  float swingEvery;  // seconds between drags to the other side; 0 holds the side
  const char* name;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"coast", -1, 0, "CoastNegativeBoundAndPitLane"},
    {"coast", 1, 0, "CoastPositiveBound"},
    {"coast", 1, 1.2f, "CoastSwingingFromBoundToBound"},
    {"forest", -1, 0, "ForestNegativeBoundAndPitLane"},
    {"forest", 1, 0, "ForestPositiveBound"},
    {"desert", -1, 0, "DesertNegativeBoundAndPitLane"},
    {"desert", 1, 0, "DesertPositiveBound"},
};

// How far the body's furthest corner lies beyond the picture's edge, in pixels (negative:
// that far inside), and whether any corner is behind the lens.
struct Framing {
  float outside = -kHeight;
  bool behind = false;
};

Framing Frame(const Camera& lens, const Transform& body, Vec3 size) {
  Framing f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 local((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                     (i & 4 ? 0.5f : -0.5f) * size.z);
    const Vec3 s = lens.WorldToScreenPoint(body.TransformPoint(local));
    if (s.z <= lens.NearClipPlane()) f.behind = true;
    f.outside = std::max({f.outside, -s.x, s.x - kWidth, -s.y, s.y - kHeight});
  }
  return f;
}

class ChaseCameraFraming : public ::testing::TestWithParam<Case> {
 protected:
  ChaseCameraFraming() : ctx(PITLANE_CONTENT_DIR) {
    Canvas::SetScreenSize(kWidth, kHeight);
    // A returning player (on disk: the track loads its save): the steering hint does not
    // hold the start.
    PlayerStats::SetHasFinishedTutorialRace(true);
    PlayerStats::SetIsFirstPlaySession(false);
    SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  }
  ~ChaseCameraFraming() override {
    Input::Reset();
    Canvas::SetScreenSize(1080, 1920);
  }
  SceneTestContext ctx;
};

TEST_P(ChaseCameraFraming, KeepsTheWholeCarInThePortraitView) {
  const Case& c = GetParam();
  ASSERT_NE(SceneManager::LoadSceneFile(std::string("scenes/track-") + c.track + ".json"), nullptr);
  auto* car = ctx.Get<CarPlayer>("PlayerCar");
  auto* lens = ctx.Get<Camera>("ChaseCamera/Lens");
  GameObject* body = ctx.Find("PlayerCar/Body");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(lens, nullptr);
  ASSERT_NE(body, nullptr);
  const Vec3 size = body->GetComponent<BoxCollider>()->Size();

  const Vec2 down(kWidth * 0.5f, kHeight * 0.3f);
  float side = c.steer;
  float startedAt = -1;
  float swungAt = 0;
  float worst = -kHeight;
  float worstAt = 0;
  float lowestX = 0;
  float highestX = 0;
  bool reachedPitLane = false;
  for (float t = 0; t < kRaceSeconds && !car->IsOnPitstop() && !car->IsRaceFinished(); t += kDt) {
    ctx.Step(1, kDt);
    if (startedAt < 0 && car->IsStartingRace()) {
      startedAt = t;
      swungAt = t;
      // A finger down in the drag area and pulled past full deflection (a quarter of
      // the width) to one side, then held there.
      Input::FeedTouch(1, TouchPhase::Began, down);
      Input::FeedTouch(1, TouchPhase::Moved, down + Vec2(side * kWidth * 0.3f, 0));
    } else if (startedAt >= 0 && c.swingEvery > 0 && t >= swungAt + c.swingEvery) {
      swungAt = t;
      side = -side;
      Input::FeedTouch(1, TouchPhase::Moved, down + Vec2(side * kWidth * 0.3f, 0));
    }
    if (startedAt < 0 || t < startedAt + kSettleSeconds) continue;
    const float x = body->transform()->LocalPosition().x;
    lowestX = std::min(lowestX, x);
    highestX = std::max(highestX, x);
    if (x < -18.3f) reachedPitLane = true;
    const Framing f = Frame(*lens, *body->transform(), size);
    ASSERT_FALSE(f.behind) << "at " << car->GetPointOnPath() << " units";
    if (f.outside > worst) {
      worst = f.outside;
      worstAt = car->GetPointOnPath();
    }
  }
  ASSERT_GE(startedAt, 0) << "the race never started";
  EXPECT_LE(worst, 0) << "the car pokes " << worst << " px out of the picture at " << worstAt
                      << " units along the path (body x from " << lowestX << " to " << highestX
                      << ")";
  // The runs reach what they are meant to show: the bound held, and the pit lane.
  if (c.steer < 0) {
    EXPECT_TRUE(reachedPitLane) << "lowest body x " << lowestX;
  }
  if (c.steer > 0 || c.swingEvery > 0) {
    EXPECT_GT(highestX, 9.0f);
  }
  if (c.swingEvery > 0) {
    EXPECT_LT(lowestX, -9.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, ChaseCameraFraming, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
