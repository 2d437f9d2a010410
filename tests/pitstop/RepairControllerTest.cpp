// The mechanic's repair controller on the scene's parts: what it starts and what it leaves
// alone, putting the tool away after a finished repair, and the pair it keeps.
#include "pitstop/RepairController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pitstop/RepairScene.h"

namespace {

using RepairControllerTest = RepairSceneTest;

// A tool of the wrong kind, a part that is not broken (a stop with nothing to repair) or
// no tool at all: the pair is kept, nothing else happens, however long he stands there.
TEST_F(RepairControllerTest, AStartThatCannotRepairKeepsThePairAndDoesNothingElse) {
  struct Case {
    const char* name;
    const char* tool;
    bool broken;
  } cases[] = {{"wrong tool", "Extinguisher", true},
               {"part not broken", "Tire", false},
               {"no tool", nullptr, true}};
  LoadScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CarPartToFix* wheel = Part("Wheel");
    wheel->Initialize(!c.broken);
    Log().clear();
    progress.clear();
    ITool* tool = c.tool ? Tool(c.tool) : nullptr;
    Controller()->StartRepair(tool, wheel);
    EXPECT_EQ(Controller()->CurrentTool(), tool);
    EXPECT_EQ(Controller()->CurrentPart(), wheel);
    Step(300);
    EXPECT_TRUE(Log().empty());  // no event raised, no tool used, no list run
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(wheel->IsFixed(), !c.broken);
  }
}

TEST_F(RepairControllerTest, RepairsEveryBrokenPartInTurnAndPutsEachToolAway) {
  LoadScene();
  Controller()->DropRepair();  // nothing stored yet: nothing happens
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(progress.empty());

  CarPartToFix* wheel = Part("Wheel");
  CarPartToFix* filler = Part("Filler");
  wheel->BreakPart();
  filler->BreakPart();
  Log().clear();

  Controller()->StartRepair(Tool("Tire"), wheel);
  Step(250);  // 5 s at 20.5 a second
  ASSERT_TRUE(wheel->IsFixed());
  EXPECT_EQ(Controller()->CurrentTool(), nullptr);
  EXPECT_EQ(Controller()->CurrentPart(), nullptr);
  EXPECT_TRUE(Shown("Canvas/Done"));
  // The mechanic's repair state ends after the finish: no second StoppedRepair.
  Controller()->DropRepair();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Tire:UseTool", "StartedRepair", "StoppedRepair",
                                             "Tire:FinishUseTool", "TireFixed"}));

  // The hose goes back to its shelf instead of back into the hand.
  Log().clear();
  Controller()->StartRepair(Tool("Hose"), filler);
  Step(250);
  Controller()->DropRepair();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Hose:UseTool", "StartedRepair", "StoppedRepair",
                                             "Hose:ReturnToShelf", "TankIsFull"}));
  EXPECT_TRUE(wheel->IsFixed());
  EXPECT_TRUE(filler->IsFixed());
  EXPECT_FALSE(Shown("Wheel/Panel"));
  EXPECT_FALSE(Shown("Filler/Panel"));
}

TEST_F(RepairControllerTest, DroppingARepairPutsTheToolBackInTheHandAndKeepsThePair) {
  LoadScene();
  CarPartToFix* wheel = Part("Wheel");
  wheel->BreakPart();
  Log().clear();
  Controller()->StartRepair(Tool("Tire"), wheel);
  Step(100);
  Controller()->DropRepair();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Tire:UseTool", "StartedRepair", "Tire:FinishUseTool",
                                             "StoppedRepair"}));
  EXPECT_EQ(progress.back(), 0.0f);
  EXPECT_EQ(Controller()->CurrentTool(), Tool("Tire"));
  EXPECT_EQ(Controller()->CurrentPart(), wheel);
  EXPECT_FALSE(Shown("Canvas/Done"));
}

}  // namespace
