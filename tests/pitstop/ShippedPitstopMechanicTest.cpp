// The shipped pit-stop scene played with the on-screen stick: with one tire worn through,
// the mechanic walks round the car to the tire rack, takes a tire, walks to the broken
// wheel and stands there until it is fixed; then the car leaves. Dust rises behind him as
// he walks, the spare he put away rolls off and hides, and the driver sets off. And its bay
// with every part broken: no shelf reaches where the mechanic works with another kind of
// tool, and the camera shows every shelf and part on a portrait screen, below the stopwatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/DustPool.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/GasShelf.h"
#include "pitstop/MechanicHint.h"
#include "pitstop/MechanicScene.h"
#include "pitstop/PoolBasedShelf.h"
#include "pitstop/ShippedPitstop.h"
#include "pitstop/TireTool.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/UIElementPlacer.h"

namespace {

class ShippedPitstopMechanicTest : public MechanicSceneTest {
 protected:
  ShippedPitstopMechanicTest() : MechanicSceneTest(PITLANE_CONTENT_DIR) {
    mechanicPath = "Pitstop/Mechanic";
    stickPath = "PitUI/Joystick";
  }
  Vec3 Local(float x, float z) const {
    return ctx.Find("Pitstop")->transform()->Position() + Vec3(x, 0, z);
  }

  // A shelf or a part: its name, its trigger volume's centre and size (the bay's volumes
  // are not turned) and, for a shelf, the tool it hands out.
  struct Volume {
    std::string name;
    Vec3 centre, size;
    ToolType tool = ToolType::Tire;
    CarPartToFix* part = nullptr;
  };
  static Volume VolumeOf(const Component& c) {
    const auto* box = c.gameObject()->GetComponent<BoxCollider>();
    EXPECT_NE(box, nullptr) << c.gameObject()->Name();
    if (!box) return {c.gameObject()->Name(), c.transform()->Position(), Vec3(0.0f)};
    return {c.gameObject()->Name(), c.transform()->TransformPoint(box->Center()), box->Size()};
  }
  std::vector<Volume> Shelves() const {
    std::vector<Volume> out;
    for (const PoolBasedShelf* s : FindObjectsOfType<PoolBasedShelf>()) {
      out.push_back(VolumeOf(*s));
      out.back().tool = s->ToolType();
    }
    for (const GasShelf* s : FindObjectsOfType<GasShelf>()) {
      out.push_back(VolumeOf(*s));
      out.back().tool = s->ToolType();
    }
    return out;
  }
  std::vector<Volume> Parts() const {
    std::vector<Volume> out;
    for (CarPartToFix* p : FindObjectsOfType<CarPartToFix>()) {
      out.push_back(VolumeOf(*p));
      out.back().part = p;
    }
    return out;
  }
  // Only the front left wheel flat, the car driven in and still: a returning player, who
  // knows every repair, so no lesson card pauses the walk.
  void LoadWithOneFlatTire() {
    ASSERT_TRUE(LoadShippedPitstopWith(0.7f, 1.0f, 1.0f));  // 0.7: one tire
    Step(100);
  }
  // Every part broken, as after a race run dry and on bare rims with the car burning.
  void LoadWithEveryPartBroken() {
    PlayerStats::SetTireDurabilityLevel(1);
    PlayerStats::SetCarDurabilityLevel(1);
    PlayerStats::SetGasTankCapacityLevel(1);
    PlayerStats::InitCarHealthRelatedStats();
    PlayerStats::SetTireIntegrity(0);
    PlayerStats::SetFireHealth(0);
    PlayerStats::SetGasAmount(0);
    ASSERT_NE(SceneManager::LoadSceneFile("scenes/pitstop.json"), nullptr);
    Step(2);
  }
};

TEST_F(ShippedPitstopMechanicTest, FetchesATireAndChangesTheBrokenWheel) {
  LoadWithOneFlatTire();

  CarPartToFix* wheel = ctx.Get<CarPartToFix>("Pitstop/Parts/TireFL");
  ASSERT_NE(wheel, nullptr);
  ASSERT_FALSE(wheel->IsFixed());
  ASSERT_NE(Mechanic(), nullptr);
  EXPECT_EQ(Mechanic()->CurrentTool(), nullptr);

  // From beside the car on the right, round its front to the rack ahead of the left wheel.
  ASSERT_TRUE(WalkTo(Local(1.45f, 2.45f)));
  EXPECT_EQ(Mechanic()->CurrentTool(), nullptr);
  const DustPool* dust = ctx.Get<DustPool>("Pitstop/Mechanic/Model/Dust");
  ASSERT_NE(dust, nullptr);
  EXPECT_TRUE(std::any_of(dust->Puffs().begin(), dust->Puffs().end(),
                          [](const Ref<GameObject>& p) { return p && p->ActiveSelf(); }));
  ASSERT_TRUE(WalkTo(Local(-2.3f, 2.65f)));
  ASSERT_NE(Mechanic()->CurrentTool(), nullptr);
  EXPECT_EQ(Mechanic()->CurrentTool()->ItemType(), ToolType::Tire);
  GameObject* tire = HeldObject();

  // Beside the front left wheel, outside the car's body.
  ASSERT_TRUE(WalkTo(Local(-1.9f, 1.3f), 0.1f));
  Step(5);
  ASSERT_TRUE(Mechanic()->IsInRepairState());
  EXPECT_EQ(Mechanic()->CurrentPartToFix(), wheel);
  EXPECT_TRUE(ctx.Find("PitUI/Circle")->ActiveInHierarchy());
  for (int i = 0; i < 400 && !wheel->IsFixed(); ++i) Step();
  EXPECT_TRUE(wheel->IsFixed());
  Step();
  EXPECT_FALSE(Mechanic()->IsInRepairState());
  EXPECT_EQ(Mechanic()->CurrentTool(), nullptr);
  EXPECT_FALSE(tire->ActiveSelf());
  EXPECT_TRUE(ctx.Find("PitUI/Done")->ActiveInHierarchy());

  GameObject* rolling = tire->GetComponent<TireTool>()->AnimatedTire();
  ASSERT_NE(rolling, nullptr);
  EXPECT_TRUE(rolling->ActiveSelf());
  Step(60);
  EXPECT_FALSE(rolling->ActiveSelf());
  EXPECT_EQ(ctx.Get<Animator>("Pitstop/PitCar/Driver")->CurrentStateName(), "Drive");
}

// At a broken part where nothing happens the mechanic says why: empty-handed at a flat
// wheel he is told which tool it needs; with it in hand he works and the word goes.
TEST_F(ShippedPitstopMechanicTest, AtAPartWithoutItsToolTheHintSaysWhatItNeeds) {
  LoadWithOneFlatTire();
  const MechanicHint* hint = ctx.Get<MechanicHint>("PitUI/Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->Shown(), "");
  EXPECT_FALSE(ctx.Find("PitUI/Hint/Plate")->ActiveInHierarchy());

  ASSERT_TRUE(WalkTo(Local(1.45f, 2.45f)));
  ASSERT_TRUE(WalkTo(Local(-1.45f, 2.75f)));
  ASSERT_TRUE(WalkTo(Local(-1.9f, 1.3f), 0.1f));
  Step(5);
  EXPECT_EQ(Mechanic()->CurrentTool(), nullptr);
  EXPECT_EQ(hint->Shown(), "GET A TIRE");
  EXPECT_TRUE(ctx.Find("PitUI/Hint/Plate")->ActiveInHierarchy());
  EXPECT_EQ(ctx.Get<Text>("PitUI/Hint/Plate/Label")->GetText(), "GET A TIRE");

  ASSERT_TRUE(WalkTo(Local(-2.3f, 2.65f)));
  ASSERT_NE(Mechanic()->CurrentTool(), nullptr);
  ASSERT_TRUE(WalkTo(Local(-1.9f, 1.3f), 0.1f));
  Step(5);
  ASSERT_TRUE(Mechanic()->IsInRepairState());
  EXPECT_EQ(hint->Shown(), "");
  EXPECT_FALSE(ctx.Find("PitUI/Hint/Plate")->ActiveInHierarchy());
}

// Walked straight into the car's body he stands, and the hint says why and what to do;
// let go (or walking freely) it goes.
TEST_F(ShippedPitstopMechanicTest, PushedAgainstTheCarsBodyTheHintSaysToGoAround) {
  LoadWithOneFlatTire();
  const MechanicHint* hint = ctx.Get<MechanicHint>("PitUI/Hint");
  ASSERT_NE(hint, nullptr);
  // Out in the open beside the car's right flank, between the wheels: nothing in reach.
  ASSERT_TRUE(WalkTo(Local(1.6f, 0.6f), 0.1f));
  ASSERT_EQ(hint->Shown(), "");
  PressStick();
  for (int i = 0; i < 10; ++i) MoveStick({0.0f, 1.0f});  // walks freely along the flank
  EXPECT_EQ(hint->Shown(), "");
  for (int i = 0; i < 60; ++i) MoveStick({-1.0f, 0.0f});  // into the body
  EXPECT_LT(Mechanic()->FloorSpeed(), 0.25f * Mechanic()->InputController()->PlayerSpeed());
  EXPECT_EQ(hint->Shown(), "BLOCKED: GO AROUND");
  EXPECT_TRUE(ctx.Find("PitUI/Hint/Plate")->ActiveInHierarchy());
  ReleaseStick();
  EXPECT_EQ(hint->Shown(), "");

  // Against the bay's right wall, by the screen's edge: the same word, read whole.
  PressStick();
  for (int i = 0; i < 120; ++i) MoveStick({1.0f, 0.0f});
  EXPECT_EQ(hint->Shown(), "BLOCKED: GO AROUND");
  const UIRect plate = ctx.Get<RectTransform>("PitUI/Hint/Plate")->ScreenRectangle();
  EXPECT_GE(plate.min.x, 0.0f);
  EXPECT_LE(plate.max.x, 1080.0f);
  ReleaseStick();
}

// At the top pit-stop level the mechanic walks fastest; a touch on the stick during a
// repair (the shipped stick's dead zone is 0.08 of the way) turns him but keeps the
// repair; only a clear push walks him off and drops it.
struct TouchCase {
  const char* name;
  Vec2 stick;  // deflection held for a second mid-repair, in the stick's radius
  bool keepsRepair;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class RepairTouchTest : public ShippedPitstopMechanicTest,
                        public ::testing::WithParamInterface<TouchCase> {};

TEST_P(RepairTouchTest, OnlyAClearPushDropsTheRepairAtTheTopLevel) {
  const TouchCase& c = GetParam();
  PlayerStats::SetPitstopSpeedLevel(4);
  LoadWithOneFlatTire();
  ASSERT_GT(Mechanic()->InputController()->PlayerSpeed() * 0.08f, Stickman::StopRepairSpeed);
  CarPartToFix* wheel = ctx.Get<CarPartToFix>("Pitstop/Parts/TireFL");
  ASSERT_TRUE(WalkTo(Local(1.45f, 2.45f)));
  ASSERT_TRUE(WalkTo(Local(-2.3f, 2.65f)));
  ASSERT_TRUE(WalkTo(Local(-1.9f, 1.3f), 0.1f));
  Step(5);
  ASSERT_TRUE(Mechanic()->IsInRepairState());
  const Vec3 at = MechanicAt();

  PressStick();
  for (int i = 0; i < 10; ++i) MoveStick(c.stick);  // a fifth of a second
  const float progress = wheel->RepairProgress();
  EXPECT_EQ(Mechanic()->IsInRepairState(), c.keepsRepair);
  EXPECT_EQ(wheel->IsBeingRepaired(), c.keepsRepair);
  if (c.keepsRepair) {
    EXPECT_GT(progress, 3.0f);
    EXPECT_LT(Length(MechanicAt() - at), 0.05f) << "a light touch walked him";
    for (int i = 0; i < 300 && !wheel->IsFixed(); ++i) MoveStick(c.stick);
    EXPECT_TRUE(wheel->IsFixed());
  } else {
    EXPECT_EQ(progress, 0.0f);
    EXPECT_FALSE(wheel->IsFixed());
  }
  ReleaseStick();
}

INSTANTIATE_TEST_SUITE_P(Touches, RepairTouchTest,
                         ::testing::Values(TouchCase{"LightTouchAway", {0.12f, -0.05f}, true},
                                           TouchCase{"LightTouchTowards", {0.0f, 0.15f}, true},
                                           TouchCase{"NearlyHalfWay", {-0.45f, 0.0f}, true},
                                           TouchCase{"ClearPushAway", {-0.7f, 0.0f}, false},
                                           TouchCase{"FullPush", {0.0f, -1.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With every part broken each part's sign shows, and on a portrait screen no two signs
// cover one another, none reaches the stopwatch, and each stands within a short reach
// (300 of the 1080 pixels) of its own part.
TEST_F(ShippedPitstopMechanicTest, EverySignStandsApartBesideItsOwnPart) {
  LoadWithEveryPartBroken();
  const Camera* cam = ctx.Get<Camera>("Pitstop/PitCamera");
  ASSERT_NE(cam, nullptr);
  struct Sign {
    std::string part;
    Vec2 min{1e9f}, max{-1e9f}, at;  // screen box and the part's screen point
  };
  std::vector<Sign> signs;
  for (const Volume& part : Parts()) {
    GameObject* sign = ctx.Find("Pitstop/Parts/" + part.name + "/Sign");
    ASSERT_NE(sign, nullptr) << part.name;
    ASSERT_TRUE(sign->ActiveInHierarchy()) << part.name;
    Sign s{part.name, Vec2(1e9f), Vec2(-1e9f), Vec2(0.0f)};
    const Vec3 p = cam->WorldToScreenPoint(part.part->transform()->Position());
    s.at = Vec2(p.x, p.y);
    for (const MeshRenderer* shape : sign->GetComponentsInChildren<MeshRenderer>())
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 k(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vec3 q =
            cam->WorldToScreenPoint(shape->transform()->TransformPoint(k * shape->Size() * 0.5f));
        s.min = glm::min(s.min, Vec2(q.x, q.y));
        s.max = glm::max(s.max, Vec2(q.x, q.y));
      }
    EXPECT_LE(s.max.y, 1920.0f - 450.0f) << part.name << " reaches the stopwatch";
    signs.push_back(s);
  }
  ASSERT_EQ(signs.size(), 8u);
  for (size_t i = 0; i < signs.size(); ++i)
    for (size_t j = i + 1; j < signs.size(); ++j) {
      const Sign &a = signs[i], &b = signs[j];
      const bool apart =
          a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
      EXPECT_TRUE(apart) << a.part << " and " << b.part << " overlap";
    }
  for (const Sign& s : signs)
    EXPECT_LT(glm::length((s.min + s.max) * 0.5f - s.at), 300.0f) << s.part << "'s sign is far off";

  // The first stop's finger, pointing at a part, leaves its sign in sight.
  auto* finger = ctx.Get<UIElementPlacer>("PitUI/Fingers/Finger");
  ASSERT_NE(finger, nullptr);
  finger->gameObject()->SetActive(true);
  for (const Sign& s : signs) {
    const CarPartToFix* part = ctx.Get<CarPartToFix>("Pitstop/Parts/" + s.part);
    finger->PlaceOverObject(part->PointTarget() ? part->PointTarget() : part->gameObject());
    const UIRect hand = finger->GetComponent<RectTransform>()->ScreenRectangle();
    const bool clear = hand.max.x <= s.min.x || s.max.x <= hand.min.x || hand.max.y <= s.min.y ||
                       s.max.y <= hand.min.y;
    EXPECT_TRUE(clear) << "the finger covers " << s.part << "'s sign";
  }
}

TEST_F(ShippedPitstopMechanicTest, NoShelfReachesAPartThatNeedsAnotherTool) {
  LoadWithEveryPartBroken();
  const float width = 2.0f * ctx.Get<CharacterController>(mechanicPath)->Radius();
  const std::vector<Volume> shelves = Shelves(), parts = Parts();
  ASSERT_EQ(shelves.size(), 3u);
  ASSERT_EQ(parts.size(), 8u);
  for (const Volume& part : parts) {
    SCOPED_TRACE(part.name);
    EXPECT_FALSE(part.part->IsFixed());
    for (const Volume& shelf : shelves) {
      if (part.part->TryRepair(shelf.tool)) continue;  // the shelf of its own tool
      SCOPED_TRACE(shelf.name);
      // Standing in both at once needs the two volumes closer than his width, across
      // the floor along x or along z.
      const Vec3 d = glm::abs(part.centre - shelf.centre) - (part.size + shelf.size) * 0.5f;
      EXPECT_GE(std::max(d.x, d.z), width - 1e-3f);
    }
  }
}

TEST_F(ShippedPitstopMechanicTest, EveryShelfAndPartIsOnAPortraitScreenBelowTheStopwatch) {
  LoadWithEveryPartBroken();
  const Camera* cam = ctx.Get<Camera>("Pitstop/PitCamera");
  ASSERT_NE(cam, nullptr);
  // The stopwatch and its word take the top 450 pixels of the 1920.
  const float top = 1920.0f - 450.0f;
  auto onScreen = [&](Vec3 world) {
    const Vec3 p = cam->WorldToScreenPoint(world);
    EXPECT_GT(p.z, 0.0f);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, 1080.0f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, top);
  };
  for (const char* shelf : {"Pitstop/TireRack", "Pitstop/FireBox", "Pitstop/FuelTank"}) {
    SCOPED_TRACE(shelf);
    // Every corner of every shape it is drawn with.
    const auto shapes = ctx.Find(shelf)->GetComponentsInChildren<MeshRenderer>();
    EXPECT_FALSE(shapes.empty());
    for (const MeshRenderer* shape : shapes)
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        onScreen(shape->transform()->TransformPoint(sign * shape->Size() * 0.5f));
      }
  }
  for (const Volume& part : Parts()) {
    SCOPED_TRACE(part.name);
    onScreen(part.part->transform()->Position());
  }
  SCOPED_TRACE("mechanic");
  onScreen(MechanicAt());
}

}  // namespace
