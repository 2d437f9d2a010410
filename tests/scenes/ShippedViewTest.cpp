// What the shipped game shows a player at phone, tablet and landscape sizes: the pit
// stop's whole bay with its shelves on the screen, the broken parts' looks riding in on
// the car rather than waiting in the empty bay, the tutorial's steering card clear of the
// player's car, and the garage's upgrade bars kept on their card. Objects are measured by
// the corners of their shapes as the camera projects them.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "pitstop/CarPartToFix.h"
#include "pitstop/CarPitstop.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "player/CarHealth.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "scenes/ShippedPlayer.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr int kPitStopScene = 6;

struct ScreenSize {
  int width, height;
};
// Portrait from 0.45 (a tall phone) to 0.75 (a tablet), and a phone on its side.
const ScreenSize kSizes[] = {{360, 800},   {390, 844},  {360, 640},
                             {1080, 1920}, {768, 1024}, {844, 390}};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Pixels, top-left origin, as the interface's rectangles.
struct Extent {
  float x0 = std::numeric_limits<float>::max(), y0 = x0;
  float x1 = -x0, y1 = -x0;
  bool behind = false;  // some corner lies behind the camera
  bool Empty() const { return x0 > x1; }
};

// The shown shapes of `root` and everything under it, projected by `camera`.
Extent Projected(const Camera& camera, const GameObject& root) {
  Extent e;
  const float height = Canvas::ScreenSize().y;
  for (MeshRenderer* r : MeshRenderer::All()) {
    if (!r->IsActiveAndEnabled() || !r->transform()->IsChildOf(root.transform())) continue;
    const Mat4 toWorld = r->LocalToWorld();
    const Vec3 half = 0.5f * r->Size();
    for (int i = 0; i < 8; ++i) {
      const Vec3 local = r->Center() + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                            i & 4 ? half.z : -half.z);
      const Vec3 p = camera.WorldToScreenPoint(Vec3(toWorld * Vec4(local, 1.0f)));
      e.behind = e.behind || p.z <= 0.0f;
      e.x0 = std::min(e.x0, p.x), e.x1 = std::max(e.x1, p.x);
      e.y0 = std::min(e.y0, height - p.y), e.y1 = std::max(e.y1, height - p.y);
    }
  }
  return e;
}

class ShippedView : public ::testing::TestWithParam<ScreenSize> {
 protected:
  ShippedView() : ctx(PITLANE_CONTENT_DIR) {
    Input::Reset();
    Canvas::SetScreenSize(GetParam().width, GetParam().height);
  }
  ~ShippedView() override {
    Input::Reset();
    Time::SetTimeScale(1.0f);
    Canvas::SetScreenSize(1080, 1920);
    PlayerStats::Reset();
  }
  static void Player(bool returning) { SaveShippedPlayer(returning); }
  void Race(const std::string& track) {
    ASSERT_NE(SceneManager::LoadSceneFile("scenes/track-" + track + ".json"), nullptr);
    ctx.Step(1, kDt);
  }
  // The race's car worn below every warning, sent into the pit lane; steps until the
  // pit-stop scene is up.
  void EnterPitStop() {
    Player(true);
    Race("coast");
    ctx.Simulate(6.0f, kDt);
    CarPlayer* car = ctx.Get<CarPlayer>("PlayerCar");
    ASSERT_NE(car, nullptr);
    CarHealth* health = car->GetCarHealth();
    health->CalculateIntegrity(0.5f * health->MaxTireDurability());
    health->CalculateGas(0.5f * health->MaxTankCapacity());
    health->LowerFireHealthTo(0.1f);
    car->GoToPitstop();
    for (int i = 0; i < 200 && !SceneManager::GetSceneByBuildIndex(kPitStopScene); ++i)
      ctx.Step(1, kDt);
    ASSERT_NE(SceneManager::GetSceneByBuildIndex(kPitStopScene), nullptr);
  }

  SceneTestContext ctx;
};

// Once the car stands in the bay, the camera shows the whole of it and of every shelf,
// with a margin, however narrow or wide the screen.
TEST_P(ShippedView, PitStopShowsTheCarAndEveryStation) {
  EnterPitStop();
  if (HasFatalFailure()) return;
  ctx.Simulate(3.0f, kDt);
  const Camera* camera = ctx.Get<Camera>("Pitstop/PitCamera");
  ASSERT_NE(camera, nullptr);
  const Vec2 screen = Canvas::ScreenSize();
  const float margin = 0.01f * std::min(screen.x, screen.y);
  for (const char* path : {"Pitstop/PitCar", "Pitstop/TireRack", "Pitstop/FireBox",
                           "Pitstop/FuelTank", "Pitstop/Mechanic"}) {
    SCOPED_TRACE(path);
    GameObject* station = ctx.Find(path);
    ASSERT_NE(station, nullptr);
    const Extent e = Projected(*camera, *station);
    ASSERT_FALSE(e.Empty());
    EXPECT_FALSE(e.behind);
    EXPECT_GE(e.x0, margin);
    EXPECT_LE(e.x1, screen.x - margin);
    EXPECT_GE(e.y0, margin);
    EXPECT_LE(e.y1, screen.y - margin);
  }
}

// From the scene's first frame to the car's stop, every broken part and its shown look
// keeps its place on the car: nothing of the damage stands in the bay before the car.
TEST_P(ShippedView, BrokenLooksArriveWithTheCar) {
  EnterPitStop();
  if (HasFatalFailure()) return;
  const CarPitstop* car = FindObjectOfType<CarPitstop>();
  ASSERT_NE(car, nullptr);
  std::map<const Transform*, Vec3> offsets;  // from the car, as first seen
  std::set<const Transform*> left;           // those that did not keep to it
  int shown = 0;
  float carTravel = 0.0f;
  const Vec3 carFrom = car->transform()->Position();
  for (float t = 0.0f; t < 2.5f; t += kDt) {
    const Vec3 at = car->transform()->Position();
    carTravel = std::max(carTravel, glm::length(at - carFrom));
    for (const CarPartToFix* part : FindObjectsOfType<CarPartToFix>()) {
      const Transform* p = part->transform();
      for (int i = 0; i < p->ChildCount(); ++i) {
        const Transform* look = p->GetChild(i);
        if (!look->gameObject()->ActiveInHierarchy()) continue;
        const Vec3 offset = look->Position() - at;
        auto [it, fresh] = offsets.emplace(look, offset);
        shown += fresh;
        if (glm::length(offset - it->second) > 0.01f && left.insert(look).second)
          ADD_FAILURE() << look->Path() << " at " << t << " s: it does not move with the car";
      }
    }
    ctx.Step(1, kDt);
  }
  EXPECT_GT(carTravel, 5.0f) << "the car drives into the bay";
  EXPECT_GE(shown, 4) << "the worn car's damage shows";
}

// As the tutorial race starts, the card that teaches steering stands clear of the car.
TEST_P(ShippedView, SteeringCardLeavesTheCarInSight) {
  Player(false);
  Race("tutorial");
  GameObject* panel = ctx.Find("RaceUI/MovePanel");
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 300 && !panel->ActiveInHierarchy(); ++i) ctx.Step(1, kDt);
  ASSERT_TRUE(panel->ActiveInHierarchy()) << "the steering card comes up at the start";
  ctx.Step(1, kDt);
  const Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  const Extent car = Projected(*camera, *ctx.Find("PlayerCar"));
  ASSERT_FALSE(car.Empty());
  const ScreenRect card = ctx.Get<RectTransform>("RaceUI/MovePanel/Card")->DrawRect();
  const bool apart = car.x1 <= card.x || car.x0 >= card.x + card.width || car.y1 <= card.y ||
                     car.y0 >= card.y + card.height;
  EXPECT_TRUE(apart) << "card [" << card.x << ", " << card.y << " " << card.width << "x"
                     << card.height << "], car [" << car.x0 << ", " << car.y0 << " - " << car.x1
                     << ", " << car.y1 << "]";
}

// In the garage every drawing of the upgrades card lies on the card, also where the
// screen is wider than the card (a tablet, a phone on its side).
TEST_P(ShippedView, GarageUpgradeCardKeepsItsBarsOnTheCard) {
  Player(true);
  SceneManager::LoadScene(5);
  ctx.Step(1, kDt);
  ctx.Simulate(4.5f, kDt);
  const RectTransform* card = ctx.Get<RectTransform>("GarageUI/SkillCard");
  ASSERT_NE(card, nullptr);
  const ScreenRect c = card->DrawRect();
  constexpr float kEdge = 0.5f;  // pixels
  int drawn = 0;
  for (Graphic* g : Canvas::DrawOrder()) {
    const RectTransform* rt = g->Rect();
    if (!rt || g->Alpha() <= 0.01f || !rt->transform()->IsChildOf(card->transform())) continue;
    const ScreenRect r = rt->DrawRect();
    if (r.width <= 0 || r.height <= 0) continue;
    ++drawn;
    EXPECT_TRUE(r.x >= c.x - kEdge && r.y >= c.y - kEdge &&
                r.x + r.width <= c.x + c.width + kEdge && r.y + r.height <= c.y + c.height + kEdge)
        << rt->transform()->Path() << " [" << r.x << ", " << r.y << " " << r.width << "x"
        << r.height << "] leaves the card [" << c.x << ", " << c.y << " " << c.width << "x"
        << c.height << "]";
  }
  EXPECT_GT(drawn, 20);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedView, ::testing::ValuesIn(kSizes), SizeName);

}  // namespace
