// A car's pit-zone sensor driving through volumes: only pit-zone layers are reported,
// once on entering and once on leaving.
#include "race/PitstopEnterController.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/time/Time.h"
#include "support/SceneTestContext.h"

namespace {

class SlideAlongZ : public Behaviour {
 public:
  void FixedUpdate() override { transform()->Translate(Vec3(0, 0, 20) * Time::FixedDeltaTime()); }
};

// The car's sensor rides on its body; it passes a pit zone, a volume on another layer and
// then a second pit zone.
const char* kScene = R"({"objects": [
  {"name": "Car", "components": [{"type": "Rigidbody", "_isKinematic": true},
                                 {"type": "SlideAlongZ"}], "children": [
    {"name": "Sensor", "components": [
      {"type": "BoxCollider", "_isTrigger": true, "_size": [1, 1, 1]},
      {"type": "PitstopEnterController", "_pitstopZoneLayer": "PitZone"}]}]},
  {"name": "ZoneA", "layer": "PitZone", "position": [0, 0, 20], "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [20, 4, 10]}]},
  {"name": "Kerb", "layer": "Car", "position": [0, 0, 40], "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [20, 4, 10]}]},
  {"name": "ZoneB", "layer": "PitZone", "position": [0, 0, 60], "components": [
    {"type": "BoxCollider", "_size": [20, 4, 10]}]}
]})";

TEST(PitstopEnterControllerTest, ReportsEnteringAndLeavingPitZonesOnly) {
  Registry::Global().Component<SlideAlongZ>("SlideAlongZ");
  SceneTestContext ctx;
  ctx.Load(kScene);
  std::vector<std::pair<float, bool>> reports;
  auto* sensor = ctx.Get<PitstopEnterController>("Car/Sensor");
  auto sub = sensor->PitstopZoneEntered.Subscribe(
      [&](bool in) { reports.emplace_back(ctx.Find("Car")->transform()->Position().z, in); });
  ctx.Simulate(4.0f);  // 80 units
  ASSERT_EQ(reports.size(), 4u);
  // Entering ZoneA (14.5 with the sensor's half size), leaving it (25.5), then ZoneB.
  const float edges[] = {14.5f, 25.5f, 54.5f, 65.5f};
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_NEAR(reports[i].first, edges[i], 0.6f) << i;  // a step is 0.4 units
    EXPECT_EQ(reports[i].second, i % 2 == 0) << i;
  }
}

}  // namespace
