// The computer car as shipped (content/templates/ai-car.json), in a scene of its own: its
// forward probes must see a car ahead that is off its centre line by less than a width,
// on the road or standing in its pit box; cars standing in the box pass through one
// another but still meet whatever else drives there.
#include <gtest/gtest.h>

#include <string>

#include "ai/CarAI.h"
#include "ai/CarAIHealth.h"
#include "ai/EnemyStayOnPitstopState.h"
#include "ai/HorizontalCarAIController.h"
#include "core/StateMachine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/SceneTestContext.h"

namespace {

struct AheadCase {
  const char* name;
  float offset;  // the other car's sideways offset from this car's centre line
  bool seen;
  const char* layer = "Car";  // the other car's: on the road, or standing in its box
};
void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

class ShippedAiCarProbeTest : public ::testing::TestWithParam<AheadCase> {};

TEST_P(ShippedAiCarProbeTest, ForwardProbesSeeACarAheadAcrossTheWholeBodyWidth) {
  const AheadCase& c = GetParam();
  SceneTestContext ctx(PITLANE_CONTENT_DIR);
  // A straight road, a far finish, and a car-sized box ahead on the cars' layer.
  ctx.Load(R"({"objects": [
    {"name": "Path", "components": [{"type": "SplinePath", "_points":
      [[0,0,0],[0,0,2000],[300,0,2000],[300,0,-300],[0,0,-300]]}]},
    {"name": "Finish", "components": [{"type": "FinishLine", "_lapCount": 1, "_pathLength": 5000}]},
    {"name": "Places", "components": [{"type": "PlaceTracker"}]},
    {"name": "Ahead", "layer": ")" +
           std::string(c.layer) + R"(", "position": [)" + std::to_string(c.offset) + R"(, 0.6, 12],
     "components": [{"type": "BoxCollider", "_size": [2, 1.2, 4]}]},
    {"template": "templates/ai-car.json", "name": "AI"}]})");
  auto* car = ctx.Get<CarAI>("AI");
  ASSERT_NE(car, nullptr);
  car->SetCarPosition(Vec3(0, 0, 0));
  car->InitCar();
  car->StartRace();
  ASSERT_NE(car->GetHorizontalCarAIController(), nullptr);
  // Seen once is enough: the swerve that follows may carry the probes clear of it.
  bool seen = false;
  for (int frame = 0; frame < 3; ++frame) {
    ctx.Step(1, 1.0f / 60.0f);
    seen = seen || car->GetHorizontalCarAIController()->IsBehindCar();
  }
  EXPECT_EQ(seen, c.seen);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ShippedAiCarProbeTest,
                         ::testing::Values(AheadCase{"Centred", 0.0f, true},
                                           AheadCase{"JustUnderAWidthRight", 1.8f, true},
                                           AheadCase{"JustUnderAWidthLeft", -1.8f, true},
                                           AheadCase{"ClearRight", 3.0f, false},
                                           AheadCase{"ClearLeft", -3.0f, false},
                                           AheadCase{"InItsPitBox", 0.0f, true, "PitBox"}),
                         [](const auto& info) { return std::string(info.param.name); });

template <class S>
bool In(const CarAI* car) {
  return dynamic_cast<S*>(car->GetStateMachine()->CurrentState()) != nullptr;
}
// Frames until both cars are in state S, at most `limit`.
template <class S>
bool RunUntilBoth(SceneTestContext& ctx, CarAI* const (&cars)[2], int limit) {
  for (int f = 0; f < limit && !(In<S>(cars[0]) && In<S>(cars[1])); ++f) ctx.Step(1, 1.0f / 60.0f);
  return In<S>(cars[0]) && In<S>(cars[1]);
}

// Every car stops in the box at about the same spot, so a crowded pit lane stacks them:
// there they take a layer that does not meet itself, and give it back when they leave.
TEST(ShippedAiCarPitBoxTest, CarsInTheBoxPassThroughEachOtherButMeetTheRest) {
  SceneTestContext ctx(PITLANE_CONTENT_DIR);
  const int car = LayerMask::NameToLayer("Car"), box = LayerMask::NameToLayer("PitBox");
  ASSERT_GE(box, 0);
  EXPECT_FALSE(PhysicsLayers::Collide(box, box));
  EXPECT_TRUE(PhysicsLayers::Collide(box, car));
  ctx.Load(R"({"objects": [
    {"name": "Path", "components": [{"type": "SplinePath", "_points":
      [[0,0,0],[0,0,2000],[300,0,2000],[300,0,-300],[0,0,-300]]}]},
    {"name": "Finish", "components": [{"type": "FinishLine", "_lapCount": 1, "_pathLength": 5000}]},
    {"name": "Places", "components": [{"type": "PlaceTracker"}]},
    {"name": "Zone", "layer": "PitZone", "position": [-20, 0, 200], "components": [
      {"type": "BoxCollider", "_isTrigger": true, "_size": [50, 10, 450]}]},
    {"name": "Visitor", "layer": "Car", "position": [0, 0.6, -200], "components": [
      {"type": "Rigidbody", "_isKinematic": true, "_useGravity": false},
      {"type": "BoxCollider", "_size": [2, 1.2, 4]}]},
    {"template": "templates/ai-car.json", "name": "AI0"},
    {"template": "templates/ai-car.json", "name": "AI1"}]})");
  CarAI* cars[2] = {ctx.Get<CarAI>("AI0"), ctx.Get<CarAI>("AI1")};
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(cars[i], nullptr);
    cars[i]->SetCarPosition(Vec3(0, 0, 30.0f * static_cast<float>(i)));
    cars[i]->InitCar();
    cars[i]->GetCarAIHealth()->CalculateIntegrity(0.6f *
                                                  cars[i]->GetCarAIHealth()->MaxTireDurability());
    cars[i]->StartRace();
  }
  const auto body = [&](int i) { return ctx.Find("AI" + std::to_string(i) + "/Body"); };
  ASSERT_TRUE(RunUntilBoth<EnemyStayOnPitstopState>(ctx, cars, 600));
  EXPECT_EQ(body(0)->Layer(), box);
  EXPECT_EQ(body(1)->Layer(), box);

  // The second car's box onto the first's: no contact. A car on the road layer there
  // touches both.
  const size_t apart = PhysicsWorld::Get().PairCount();
  cars[1]->transform()->SetPosition(cars[0]->transform()->Position());
  ctx.Step(2, 1.0f / 60.0f);
  EXPECT_EQ(PhysicsWorld::Get().PairCount(), apart);
  ctx.Find("Visitor")->transform()->SetPosition(body(0)->transform()->Position());
  ctx.Step(2, 1.0f / 60.0f);
  EXPECT_EQ(PhysicsWorld::Get().PairCount(), apart + 2);

  // Out of the box, whenever each car's time is up.
  for (int f = 0; f < 60 * 30 &&
                  (In<EnemyStayOnPitstopState>(cars[0]) || In<EnemyStayOnPitstopState>(cars[1]));
       ++f)
    ctx.Step(1, 1.0f / 60.0f);
  ASSERT_FALSE(In<EnemyStayOnPitstopState>(cars[0]) || In<EnemyStayOnPitstopState>(cars[1]));
  EXPECT_EQ(cars[0]->PitStopCount() + cars[1]->PitStopCount(), 2);
  EXPECT_EQ(body(0)->Layer(), car);
  EXPECT_EQ(body(1)->Layer(), car);
}

}  // namespace
