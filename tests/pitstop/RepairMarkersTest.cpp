// What the player sees of a repair: the progress circle over the mechanic, shown and
// filled while he repairs, and the done marker that shows for 2 seconds after a fix.
#include "pitstop/RepairProgressCircle.h"
#include "pitstop/RepairmentDone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pitstop/RepairScene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace {

class RepairMarkersTest : public RepairSceneTest {
 protected:
  void SetUp() override {
    LoadScene();
    Part("Wheel")->BreakPart();
    Log().clear();
  }
  UIImage* Fill() const { return ctx.Get<UIImage>("Canvas/Circle/Fill"); }
  bool CircleShown() const { return Shown("Canvas/Circle") && Fill()->IsActiveAndEnabled(); }
  /// Where the camera sees the mechanic, plus a marker's offset.
  Vec2 OverMechanic(Vec2 offset) const {
    const Vec3 s = ctx.Get<Camera>("Camera")->WorldToScreenPoint(
        ctx.Find("Mechanic")->transform()->Position());
    return Vec2(s.x, s.y) + offset;
  }
  Vec2 ScreenPositionOf(const std::string& path) const {
    return ctx.Get<RectTransform>(path)->ScreenPosition();
  }
};

TEST_F(RepairMarkersTest, TheCircleShowsAndFillsOnlyWhileARepairRuns) {
  EXPECT_FALSE(CircleShown());  // hidden from the start

  // The fill as each report arrives: the circle heard it first.
  std::vector<float> fills;
  auto sub = CarPartToFix::RepairProgressChanged.Subscribe(
      [&](float) { fills.push_back(Fill()->FillAmount()); });
  Controller()->StartRepair(Tool("Tire"), Part("Wheel"));
  EXPECT_TRUE(CircleShown());
  Step(122);  // 50.02
  EXPECT_NEAR(Fill()->FillAmount(), 0.5002f, 1e-3f);
  EXPECT_TRUE(CircleShown());

  Step(122);  // the last frame reports 100.04, then the finish reports 0
  ASSERT_TRUE(Part("Wheel")->IsFixed());
  ASSERT_GE(progress.size(), 2u);
  ASSERT_GT(progress[progress.size() - 2], 100.0f);
  EXPECT_EQ(fills[fills.size() - 2], 1.0f);  // past 100 shows full
  EXPECT_EQ(Fill()->FillAmount(), 0.0f);
  EXPECT_FALSE(CircleShown());
}

TEST_F(RepairMarkersTest, TheCircleFloatsOverTheMechanicNotOverThePart) {
  Controller()->StartRepair(Tool("Tire"), Part("Wheel"));
  Step();
  EXPECT_NEAR(ScreenPositionOf("Canvas/Circle").x, OverMechanic({0, 150}).x, 0.5f);
  EXPECT_NEAR(ScreenPositionOf("Canvas/Circle").y, OverMechanic({0, 150}).y, 0.5f);
  const Vec2 before = ScreenPositionOf("Canvas/Circle");
  ctx.Get<CharacterController>("Mechanic")->Move(Vec3(-3, 0, 0));
  Step();
  EXPECT_LT(ScreenPositionOf("Canvas/Circle").x, before.x - 10.0f);  // he moved left on screen
  EXPECT_NEAR(ScreenPositionOf("Canvas/Circle").x, OverMechanic({0, 150}).x, 0.5f);
}

TEST_F(RepairMarkersTest, ASwitchedOffCircleIgnoresTheRepair) {
  ctx.Get<RepairProgressCircle>("Canvas")->SetEnabled(false);
  Controller()->StartRepair(Tool("Tire"), Part("Wheel"));
  Step(50);
  EXPECT_FALSE(CircleShown());
  EXPECT_EQ(Fill()->FillAmount(), 0.5f);  // as the scene set it
}

TEST_F(RepairMarkersTest, TheDoneMarkerShowsOverTheMechanicForTwoSeconds) {
  Controller()->OnPartFixed();
  ASSERT_TRUE(Shown("Canvas/Done"));
  EXPECT_NEAR(ScreenPositionOf("Canvas/Done").x, OverMechanic({0, 250}).x, 0.5f);
  EXPECT_NEAR(ScreenPositionOf("Canvas/Done").y, OverMechanic({0, 250}).y, 0.5f);
  // Shown again while it shows: the first wait goes on.
  Step(50);
  Controller()->OnPartFixed();
  Step(45);  // 1.9 s
  EXPECT_TRUE(Shown("Canvas/Done"));
  Step(10);  // 2.1 s
  EXPECT_FALSE(Shown("Canvas/Done"));
}

TEST_F(RepairMarkersTest, ADoneMarkerHiddenEarlyWaitsAFullTwoSecondsWhenShownAgain) {
  GameObject* done = ctx.Find("Canvas/Done");
  done->SetActive(true);
  Step(50);  // 1 s
  done->SetActive(false);
  Step(25);
  done->SetActive(true);  // at 1.5 s
  Step(95);               // 3.4 s: the first wait would have ended at 2 s
  EXPECT_TRUE(done->ActiveSelf());
  Step(10);  // 3.6 s
  EXPECT_FALSE(done->ActiveSelf());
}

}  // namespace
