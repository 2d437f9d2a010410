// The race interface's three condition gauges: full at the car's maximum for its level
// and body, each following its own event of the player car's damage model.
#include <gtest/gtest.h>

#include <string>

#include "pitstop/FireExtinguisherProgressBar.h"
#include "pitstop/GasAmountProgressBar.h"
#include "pitstop/TireIntegrityProgressBar.h"
#include "platform/ui/UIImage.h"
#include "player/CarHealth.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

namespace {

class GaugesTest : public ::testing::Test {
 protected:
  // Distinct levels, so a gauge reading the wrong skill shows the wrong maximum:
  // level 2 -> 1200, level 3 -> 1300, level 4 -> 1500 on the first body.
  GaugesTest() {
    PlayerStats::Reset();
    PlayerStats::SetTireDurabilityLevel(2);
    PlayerStats::SetCarDurabilityLevel(3);
    PlayerStats::SetGasTankCapacityLevel(4);
    ctx.Load(R"({"objects": [
      {"name": "Car", "components": [{"type": "CarHealth"}]},
      {"name": "TireFill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "FireFill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "GasFill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Tire", "components": [{"type": "TireIntegrityProgressBar", "_fillBar": "TireFill", "_carHealth": "Car"}]},
      {"name": "Fire", "components": [{"type": "FireExtinguisherProgressBar", "_fillBar": "FireFill", "_carHealth": "Car"}]},
      {"name": "Gas", "components": [{"type": "GasAmountProgressBar", "_fillBar": "GasFill", "_carHealth": "Car"}]}]})");
    health = ctx.Get<CarHealth>("Car");
    for (const char* fill : {"TireFill", "FireFill", "GasFill"}) Fill(fill)->SetFillAmount(0.5f);
  }
  ~GaugesTest() override { PlayerStats::Reset(); }

  UIImage* Fill(const std::string& name) { return ctx.Get<UIImage>(name); }

  SceneTestContext ctx;
  CarHealth* health = nullptr;
};

TEST_F(GaugesTest, EachGaugeIsFullAtItsOwnSkillsMaximum) {
  EXPECT_FLOAT_EQ(ctx.Get<TireIntegrityProgressBar>("Tire")->MaxFillAmount(), 1200);
  EXPECT_FLOAT_EQ(ctx.Get<FireExtinguisherProgressBar>("Fire")->MaxFillAmount(), 1300);
  EXPECT_FLOAT_EQ(ctx.Get<GasAmountProgressBar>("Gas")->MaxFillAmount(), 1500);
}

struct FillCase {
  float amount;
  float tire, fire, gas;  // fills of the gauge that follows the event
};

TEST_F(GaugesTest, AGaugeShowsItsEventsAmountAsAShareOfItsMaximum) {
  const FillCase cases[] = {
      {600, 0.5f, 600 / 1300.0f, 0.4f},
      {1200, 1, 1200 / 1300.0f, 0.8f},
      {3000, 1, 1, 1},  // above the maximum: full, no more
      {-50, 0, 0, 0},   // worn below nothing: empty
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.amount);
    health->TireIntegrityRecalculated.Invoke(c.amount);
    EXPECT_FLOAT_EQ(Fill("TireFill")->FillAmount(), c.tire);
    health->FireHealthRecalculated.Invoke(c.amount);
    EXPECT_FLOAT_EQ(Fill("FireFill")->FillAmount(), c.fire);
    health->GasAmountRecalculated.Invoke(c.amount);
    EXPECT_FLOAT_EQ(Fill("GasFill")->FillAmount(), c.gas);
  }
}

TEST_F(GaugesTest, AGaugeFollowsOnlyItsOwnEvent) {
  health->TireIntegrityRecalculated.Invoke(0);
  EXPECT_FLOAT_EQ(Fill("TireFill")->FillAmount(), 0);
  EXPECT_FLOAT_EQ(Fill("FireFill")->FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(Fill("GasFill")->FillAmount(), 0.5f);
}

TEST_F(GaugesTest, ASwitchedOffGaugeWaitsForTheNextEventAfterItComesBack) {
  auto* gas = ctx.Get<GasAmountProgressBar>("Gas");
  gas->SetEnabled(false);
  health->GasAmountRecalculated.Invoke(0);
  EXPECT_FLOAT_EQ(Fill("GasFill")->FillAmount(), 0.5f);
  gas->SetEnabled(true);
  EXPECT_FLOAT_EQ(Fill("GasFill")->FillAmount(), 0.5f);
  health->GasAmountRecalculated.Invoke(300);
  EXPECT_FLOAT_EQ(Fill("GasFill")->FillAmount(), 0.2f);
}

// The maximum is read once, when the gauge is created: an upgrade shows from the next race.
TEST_F(GaugesTest, AnUpgradeDuringTheRaceDoesNotChangeTheMaximum) {
  PlayerStats::SetTireDurabilityLevel(4);
  health->TireIntegrityRecalculated.Invoke(600);
  EXPECT_FLOAT_EQ(Fill("TireFill")->FillAmount(), 0.5f);
}

}  // namespace
