// The tools and shelves in a scene: the rack growing past its pool size, the fuel hose
// sliding back to its tank and stopping where it is when disabled, and the extinguisher's
// spraying pose.
#include <gtest/gtest.h>

#include "pitstop/FireExtinguisherTool.h"
#include "pitstop/GasShelf.h"
#include "pitstop/MechanicScene.h"
#include "pitstop/TireTool.h"
#include "platform/effects/ParticleSystem.h"

namespace {

using ToolsTest = MechanicSceneTest;

TEST_F(ToolsTest, RackMakesAnotherCopyWhenAllAreOut) {
  LoadScene();
  Step();
  PoolBasedShelf* rack = Shelf("TireRack");
  EXPECT_EQ(rack->CopyCount(), 1);
  EXPECT_EQ(rack->ToolType(), ToolType::Tire);
  std::vector<GameObject*> taken;
  for (int i = 0; i < 3; ++i) {
    GameObject* copy = rack->GetTool();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());  // the taker shows it
    ASSERT_NE(copy->GetComponent<TireTool>(), nullptr);
    EXPECT_EQ(copy->GetComponent<TireTool>()->ItemType(), ToolType::Tire);
    for (GameObject* other : taken) EXPECT_NE(copy, other);
    copy->SetActive(true);
    taken.push_back(copy);
  }
  EXPECT_EQ(rack->CopyCount(), 3);
  // A copy given back by hiding is handed out first, before any new one.
  taken[1]->SetActive(false);
  EXPECT_EQ(rack->GetTool(), taken[1]);
  EXPECT_EQ(rack->CopyCount(), 3);
}

TEST_F(ToolsTest, HoseSlidesBackToTheTankOverTheReturnTime) {
  LoadScene();
  auto* hose = ctx.Get<GasHoseTool>("Hose");
  Transform* nozzle = hose->transform();
  EXPECT_EQ(hose->Shelf(), nullptr);
  EXPECT_EQ(ctx.Get<GasShelf>("Tank")->GetTool(), ctx.Find("Hose"));
  Step(10);  // 0.2 s: on the way
  EXPECT_GT(nozzle->Position().x, 0.01f);
  EXPECT_LT(nozzle->Position().x, 2.0f);
  Step(11);  // past 0.4 s
  EXPECT_NEAR(nozzle->Position().x, 0.0f, 1e-4f);
  EXPECT_FALSE(hose->ReturnToTankTween() && hose->ReturnToTankTween()->IsPlaying());

  // From the hand it returns by itself too, having left the hand.
  Transform* hand = ctx.Find("Mechanic/Model/Hand")->transform();
  hose->SetHandle(hand);
  EXPECT_EQ(nozzle->Parent(), hand);
  hose->ReturnToShelf();
  EXPECT_EQ(nozzle->Parent(), nullptr);
  Step(21);
  EXPECT_NEAR(Length(nozzle->Position() - ctx.Find("Tank")->transform()->Position()), 0.0f, 1e-4f);
}

TEST_F(ToolsTest, DisabledHoseStopsWhereItIs) {
  LoadScene();
  GameObject* hoseObject = ctx.Find("Hose");
  Step(8);
  hoseObject->SetActive(false);
  const Vec3 stopped = hoseObject->transform()->Position();
  EXPECT_GT(stopped.x, 0.01f);
  Step(30);
  hoseObject->SetActive(true);
  Step(30);
  EXPECT_EQ(hoseObject->transform()->Position(), stopped);
}

TEST_F(ToolsTest, ExtinguisherSpraysFromAFixedPoseAndAnInterruptedSprayKeepsTheOffset) {
  LoadScene();
  GameObject* copy = Shelf("FireBox")->GetTool();
  ASSERT_NE(copy, nullptr);
  auto* tool = copy->GetComponent<FireExtinguisherTool>();
  Transform* hand = ctx.Find("Mechanic/Model/Hand")->transform();
  copy->SetActive(true);
  tool->SetHandle(hand);
  EXPECT_EQ(copy->transform()->Parent(), hand);
  EXPECT_NEAR(Length(copy->transform()->Position() - hand->Position()), 0.0f, 1e-5f);

  tool->AimAtCarPart(nullptr);
  tool->UseTool();
  const Quat q = copy->transform()->LocalRotation();
  EXPECT_NEAR(std::fabs(glm::dot(q, FireExtinguisherTool::SprayRotation)), 1.0f, 1e-5f);
  EXPECT_NEAR(Length(copy->transform()->LocalPosition() - FireExtinguisherTool::SprayOffset), 0.0f,
              1e-5f);
  auto* foam = copy->GetComponentInChildren<ParticleSystem>();
  ASSERT_NE(foam, nullptr);
  EXPECT_TRUE(foam->IsEmitting());

  tool->FinishUseTool();
  EXPECT_FALSE(foam->IsEmitting());
  EXPECT_NEAR(AngleBetween(copy->transform()->Rotation(), hand->Rotation()), 0.0f, 0.01f);
  EXPECT_NEAR(Length(copy->transform()->LocalPosition() - FireExtinguisherTool::SprayOffset), 0.0f,
              1e-5f);

  // Back to the box: hidden, off the hand, free in the pool again.
  tool->ReturnToShelf();
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->transform()->Parent(), nullptr);
  EXPECT_EQ(Shelf("FireBox")->GetTool(), copy);
}

}  // namespace
