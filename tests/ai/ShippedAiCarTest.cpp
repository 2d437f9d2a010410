// The computer car as shipped (content/templates/ai-car.json), in a scene of its own: its
// forward probes must see a car ahead that is off its centre line by less than a width.
#include <gtest/gtest.h>

#include <string>

#include "ai/CarAI.h"
#include "ai/HorizontalCarAIController.h"
#include "support/SceneTestContext.h"

namespace {

struct AheadCase {
  const char* name;
  float offset;  // the other car's sideways offset from this car's centre line
  bool seen;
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
    {"name": "Ahead", "layer": "Car", "position": [)" +
           std::to_string(c.offset) + R"(, 0.6, 12],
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

INSTANTIATE_TEST_SUITE_P(
    Offsets, ShippedAiCarProbeTest,
    ::testing::Values(AheadCase{"Centred", 0.0f, true},
                      AheadCase{"JustUnderAWidthRight", 1.8f, true},
                      AheadCase{"JustUnderAWidthLeft", -1.8f, true},
                      AheadCase{"ClearRight", 3.0f, false},
                      AheadCase{"ClearLeft", -3.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
