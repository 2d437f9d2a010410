// The pit-stop car through real frames: what it breaks from the car's condition, how its
// counters come back down as parts are repaired, the condition it writes back, the body it
// wears, and when it starts the tutorial.
#include "pitstop/CarPitstop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pitstop/PitstopScene.h"
#include "platform/scene/Transform.h"

namespace {

struct BreakCase {
  const char* name;
  Condition condition;
  std::vector<std::string> broken;  // in the scene's order
  int tires;                        // the car's counts after breaking
  int fires;
  bool tankFull;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class CarPitstopBreakTest : public PitstopSceneTest,
                            public ::testing::WithParamInterface<BreakCase> {};

TEST_P(CarPitstopBreakTest, BreaksTheFirstPlacesTheConditionCalls) {
  const BreakCase& c = GetParam();
  SetCondition(c.condition);
  LoadScene();
  EXPECT_EQ(BrokenParts(), c.broken);
  EXPECT_EQ(Car()->BrokenTiresCount(), c.tires);
  EXPECT_EQ(Car()->FirePlacesCount(), c.fires);
  EXPECT_EQ(Car()->IsTankFull(), c.tankFull);
  for (const std::string& name : c.broken) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ctx.Find("Car/" + name + "/Panel")->ActiveSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, CarPitstopBreakTest,
    ::testing::Values(
        BreakCase{"Intact", {}, {}, 0, 0, true},
        BreakCase{"OneTire", {1, 0, false}, {"Tire1"}, 1, 0, true},
        BreakCase{"TwoTiresTwoFiresLowFuel",
                  {2, 2, true},
                  {"Tire1", "Tire2", "Fire1", "Fire2", "Gas"},
                  2,
                  2,
                  false},
        BreakCase{"ThreeFires", {0, 3, false}, {"Fire1", "Fire2", "Fire3"}, 0, 3, true},
        // Four broken tires but three places: the count keeps all four.
        BreakCase{"FourTiresThreePlaces", {4, 0, false}, {"Tire1", "Tire2", "Tire3"}, 4, 0, true}),
    CaseName<BreakCase>);

TEST_F(PitstopSceneTest, RepairedPartsCountDownAndTheFullRepairIsWrittenBack) {
  SetCondition({2, 2, true});
  LoadScene();
  RepairAll();
  EXPECT_TRUE(BrokenParts().empty());
  EXPECT_EQ(Car()->BrokenTiresCount(), 0);
  EXPECT_EQ(Car()->FirePlacesCount(), 0);
  EXPECT_TRUE(Car()->IsTankFull());
  EXPECT_FLOAT_EQ(PlayerStats::CurrentTireIntegrity(), PlayerStats::MaxTireIntegrity());
  EXPECT_FLOAT_EQ(PlayerStats::CurrentFireHealth(), PlayerStats::MaxFireHealth());
  EXPECT_FLOAT_EQ(PlayerStats::CurrentGasAmount(), PlayerStats::MaxGasTankCapacity());
  EXPECT_FALSE(PlayerStats::NeedsRepair());
}

TEST_F(PitstopSceneTest, FourBrokenTiresOnThreePlacesLeaveOneBrokenInTheCondition) {
  SetCondition({4, 0, false});
  LoadScene();
  RepairAll();
  EXPECT_EQ(Log(), (std::vector<std::string>{"PitstopSucceeded", "AllPartsFixed"}));
  EXPECT_EQ(Car()->BrokenTiresCount(), 1);
  // One broken tire: 1 - 0.2 of the maximum.
  EXPECT_FLOAT_EQ(PlayerStats::CurrentTireIntegrity(), 0.8f * PlayerStats::MaxTireIntegrity());
}

// Fuel above the low mark needs no filling, and is written back as a full tank.
TEST_F(PitstopSceneTest, ATankAboveTheLowMarkIsToppedUpWithoutARepair) {
  SetCondition({1, 0, false});
  PlayerStats::SetGasAmount(0.85f * PlayerStats::MaxGasTankCapacity());
  LoadScene();
  EXPECT_EQ(BrokenParts(), (std::vector<std::string>{"Tire1"}));
  RepairAll();
  EXPECT_FLOAT_EQ(PlayerStats::CurrentGasAmount(), PlayerStats::MaxGasTankCapacity());
}

TEST_F(PitstopSceneTest, TheTutorialStartsOnceAfterThePartsAreBroken) {
  SetCondition({1, 1, true});
  LoadScene(PitstopSceneJson(
      60.0f, R"(, "_tutorialController": "Tutorial")",
      R"({"name": "Tutorial", "components": [{"type": "PitstopTestTutorial"}]},)"));
  Step(10);
  EXPECT_EQ(Log(), (std::vector<std::string>{"TutorialInit with 3 broken"}));
}

// The body the race car wears, dressed into the car's first child at 0.7 of its size.
TEST_F(PitstopSceneTest, TheCarWearsTheBodyOfThePlayersRaceCar) {
  LoadScene(PitstopSceneJson(), "assets/skin-racer.json");
  Transform* body = ctx.Find("Car/Body")->transform();
  ASSERT_EQ(body->ChildCount(), 1);  // the scene's own model is gone
  Transform* model = body->GetChild(0);
  EXPECT_NE(model->gameObject()->Name(), "Model");
  EXPECT_NE(model->Find("Wheels/FrontR"), nullptr);
  EXPECT_EQ(model->Position(), body->Position());
  EXPECT_EQ(model->LocalRotation(), QuatIdentity());
  EXPECT_EQ(model->LocalScale(), Vec3(0.7f));
}

struct NoBodyCase {
  const char* name;
  bool race;         // a race underneath with its car-body manager
  const char* skin;  // the body its car wears, or ""
};
void PrintTo(const NoBodyCase& c, std::ostream* os) { *os << c.name; }

class CarPitstopNoBodyTest : public PitstopSceneTest,
                             public ::testing::WithParamInterface<NoBodyCase> {};

TEST_P(CarPitstopNoBodyTest, KeepsTheScenesModel) {
  const NoBodyCase& c = GetParam();
  if (c.race) {
    LoadScene(PitstopSceneJson(), c.skin);
  } else {
    ctx.Load(PitstopSceneJson());
    Step();
  }
  Transform* body = ctx.Find("Car/Body")->transform();
  ASSERT_EQ(body->ChildCount(), 1);
  EXPECT_EQ(body->GetChild(0)->gameObject()->Name(), "Model");
  EXPECT_TRUE(body->GetChild(0)->gameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, CarPitstopNoBodyTest,
    ::testing::Values(NoBodyCase{"NoManager", false, ""}, NoBodyCase{"NoBodyPutOn", true, ""},
                      NoBodyCase{"BodyWithoutWheels", true, "assets/skin-no-wheels.json"}),
    CaseName<NoBodyCase>);

}  // namespace
