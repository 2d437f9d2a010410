// The shipped pit-stop scene played with the on-screen stick: with one tire worn through,
// the mechanic walks round the car to the tire rack, takes a tire, walks to the broken
// wheel and stands there until it is fixed; then the car leaves. Dust rises behind him as
// he walks, the spare he put away rolls off and hides, and the driver sets off.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/DustPool.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/MechanicScene.h"
#include "pitstop/PoolBasedShelf.h"
#include "pitstop/TireTool.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneManager.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"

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
  // A returning player, who knows every repair: no lesson card pauses the walk.
  PlayerStats::SetHasFinishedTutorialRace(true);
  SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  ASSERT_NE(SceneManager::LoadSceneFile("scenes/pitstop.json"), nullptr);
  Step(100);  // the car drives in

  CarPartToFix* wheel = ctx.Get<CarPartToFix>("Pitstop/Parts/TireFL");
  ASSERT_NE(wheel, nullptr);
  ASSERT_FALSE(wheel->IsFixed());
  ASSERT_NE(Mechanic(), nullptr);
  EXPECT_EQ(Mechanic()->CurrentTool(), nullptr);

  // Round the front of the car, clear of the fire box, to the rack.
  ASSERT_TRUE(WalkTo(Local(1.9f, 3.0f)));
  EXPECT_EQ(Mechanic()->CurrentTool(), nullptr);
  const DustPool* dust = ctx.Get<DustPool>("Pitstop/Mechanic/Model/Dust");
  ASSERT_NE(dust, nullptr);
  EXPECT_TRUE(std::any_of(dust->Puffs().begin(), dust->Puffs().end(),
                          [](const Ref<GameObject>& p) { return p && p->ActiveSelf(); }));
  ASSERT_TRUE(WalkTo(Local(-3.4f, 3.4f)));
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

}  // namespace
