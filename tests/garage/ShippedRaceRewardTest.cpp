// The prize on a shipped track: the race is made to end at the first crossing of the
// line, the result panel comes up with the player's medal and prize, the packs bring the
// prize to the counter, and continue saves it and heads for the garage.
#include <gtest/gtest.h>

#include <string>

#include "garage/WinMoneyUpdater.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "race/FinishLine.h"
#include "race/PlaceTracker.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCoastTrack = 2;  // scene number
constexpr int kGarage = 5;
constexpr int kStartMoney = 1000;

class ShippedRaceReward : public ::testing::Test {
 protected:
  ShippedRaceReward() : ctx(PITLANE_CONTENT_DIR) {
    Canvas::SetScreenSize(540, 960);
    // A returning player with money, on disk: the track loads its save.
    PlayerStats::SetHasFinishedTutorialRace(true);
    PlayerStats::SetIsFirstPlaySession(false);
    PlayerStats::SetMoneyCount(kStartMoney);
    SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  }
  ~ShippedRaceReward() override { Canvas::SetScreenSize(1080, 1920); }
  SceneTestContext ctx;
};

TEST_F(ShippedRaceReward, TheFinishShowsThePanelAndThePrizeLandsInTheMoney) {
  ASSERT_NE(SceneManager::LoadScene(kCoastTrack), nullptr);
  auto* car = ctx.Get<CarPlayer>("PlayerCar");
  auto* updater = ctx.Get<WinMoneyUpdater>("RaceUI/Result");
  auto* panel = ctx.Get<RectTransform>("RaceUI/Result");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(updater, nullptr);
  ctx.Step(1, kDt);
  EXPECT_EQ(ctx.Get<Text>("RaceUI/MoneyCounter/Count")->GetText(), std::to_string(kStartMoney));
  const Vec2 hidden = panel->AnchoredPosition();
  EXPECT_LT(hidden.y, -1900.0f);  // below the screen during the race

  // A race as short as the run to the line: the first crossing ends it.
  FinishLine::Instance()->SetPathLength(0.0f);
  for (float t = 0; t < 30.0f && !car->IsRaceFinished(); t += kDt) ctx.Step(1, kDt);
  ASSERT_TRUE(car->IsRaceFinished());
  ASSERT_TRUE(updater->IsDeliveringMoney());

  const int place = PlaceTracker::Instance()->CurrentPlace();
  ASSERT_GE(place, 1);
  const int prize = updater->PrizeForPlace(place);
  EXPECT_EQ(updater->MoneyToTransfer(), prize);
  EXPECT_EQ(ctx.Get<Text>("RaceUI/Result/Card/Medal/Place")->GetText(), std::to_string(place));
  ctx.Simulate(1.0f, kDt);
  EXPECT_EQ(panel->AnchoredPosition(), Vec2(0.0f, 0.0f));  // slid up over the race

  ctx.Simulate(8.0f, kDt);
  EXPECT_EQ(ctx.Get<Text>("RaceUI/Result/Card/Prize")->GetText(), "0");
  EXPECT_EQ(updater->MoneyDelivered(), prize);
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney + prize);
  EXPECT_EQ(ctx.Get<Text>("RaceUI/MoneyCounter/Count")->GetText(),
            std::to_string(kStartMoney + prize));

  // Continue: saved, and the scene flow heads for the garage.
  ctx.Get<Button>("RaceUI/Result/Card/Continue")->Click();
  EXPECT_FALSE(updater->IsDeliveringMoney());
  EXPECT_EQ(SaveSystem::LoadData().MoneyCount(), kStartMoney + prize);
  for (int i = 0; i < 300 && SceneManager::ActiveSceneIndex() != kGarage; ++i) ctx.Step(1, kDt);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), kGarage);
  EXPECT_EQ(PlayerStats::MoneyCount(), kStartMoney + prize);
}

}  // namespace
