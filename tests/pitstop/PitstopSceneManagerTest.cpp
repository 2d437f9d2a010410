// One pit-stop scene manager at a time: a second one removes its own object, also when it
// comes with a scene loaded on top; once the first is gone the next one registers.
#include "pitstop/PitstopSceneManager.h"

#include <gtest/gtest.h>

#include "pitstop/PitstopScene.h"

namespace {

using PitstopSceneManagerTest = PitstopSceneTest;

TEST_F(PitstopSceneManagerTest, ASecondManagerRemovesItsObject) {
  ctx.Load(R"({"objects": [
    {"name": "First", "components": [{"type": "PitstopSceneManager"}]},
    {"name": "Second", "components": [{"type": "PitstopSceneManager"}]}]})");
  Step();
  ctx.Load(R"({"objects": [{"name": "Third", "components": [{"type": "PitstopSceneManager"}]}]})",
           "more.json");
  Step();
  EXPECT_EQ(PitstopSceneManager::Instance(), ctx.Get<PitstopSceneManager>("First"));
  EXPECT_EQ(ctx.Find("Second"), nullptr);
  EXPECT_EQ(ctx.Find("Third"), nullptr);

  GameObject::Destroy(ctx.Find("First"));
  Step();
  EXPECT_EQ(PitstopSceneManager::Instance(), nullptr);
  ctx.Load(R"({"objects": [{"name": "Next", "components": [{"type": "PitstopSceneManager"}]}]})",
           "next.json");
  EXPECT_EQ(PitstopSceneManager::Instance(), ctx.Get<PitstopSceneManager>("Next"));
}

}  // namespace
