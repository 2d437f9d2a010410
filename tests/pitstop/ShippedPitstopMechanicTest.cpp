// The shipped pit-stop scene played with the on-screen stick: with one tire worn through,
// the mechanic walks round the car to the tire rack, takes a tire, walks to the broken
// wheel and stands there until it is fixed; then the car leaves.
#include <gtest/gtest.h>

#include "pitstop/CarPartToFix.h"
#include "pitstop/MechanicScene.h"
#include "pitstop/PoolBasedShelf.h"
#include "platform/scene/SceneManager.h"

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
};

TEST_F(ShippedPitstopMechanicTest, FetchesATireAndChangesTheBrokenWheel) {
  PlayerStats::SetTireDurabilityLevel(1);
  PlayerStats::SetCarDurabilityLevel(1);
  PlayerStats::SetGasTankCapacityLevel(1);
  PlayerStats::InitCarHealthRelatedStats();
  PlayerStats::SetTireIntegrity(0.7f * PlayerStats::MaxTireIntegrity());  // one tire
  PlayerStats::SetFireHealth(PlayerStats::MaxFireHealth());
  PlayerStats::SetGasAmount(PlayerStats::MaxGasTankCapacity());
  ASSERT_NE(SceneManager::LoadSceneFile("scenes/pitstop.json"), nullptr);
  Step(100);  // the car drives in

  CarPartToFix* wheel = ctx.Get<CarPartToFix>("Pitstop/Parts/TireFL");
  ASSERT_NE(wheel, nullptr);
  ASSERT_FALSE(wheel->IsFixed());
  ASSERT_NE(Mechanic(), nullptr);
  EXPECT_EQ(Mechanic()->CurrentTool(), nullptr);

  // From beside the car on the right, round its front to the rack ahead of the left wheel.
  ASSERT_TRUE(WalkTo(Local(1.45f, 2.45f)));
  EXPECT_EQ(Mechanic()->CurrentTool(), nullptr);
  ASSERT_TRUE(WalkTo(Local(-1.7f, 2.7f)));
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
}

}  // namespace
