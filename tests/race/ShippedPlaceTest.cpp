// The place shown on the shipped tracks is right at every moment: through the pit lane and
// the pit stop, while the computer cars drive past the car standing in its box, and across
// the finish line, where the medal shows the place the race ended in and the place stays
// as the cars behind drive past the stopped car.
#include <gtest/gtest.h>

#include <string>

#include "core/ICar.h"
#include "platform/input/Input.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneManager.h"
#include "platform/spline/SplinePath.h"
#include "platform/ui/Canvas.h"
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
const Vec2 kFinger{540, 500};  // on the drag area, screen pixels from the bottom-left

class ShippedPlace : public ::testing::TestWithParam<int> {
 protected:
  ShippedPlace() : ctx(PITLANE_CONTENT_DIR) {
    // A returning player: no hint at the lights.
    PlayerStats::SetHasFinishedTutorialRace(true);
    PlayerStats::SetIsFirstPlaySession(false);
    SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  }
  void Load() {
    ASSERT_NE(SceneManager::LoadScene(GetParam()), nullptr);
    car = ctx.Get<CarPlayer>("PlayerCar");
    ASSERT_NE(car, nullptr);
  }
  // The place as the road has it: one more than the cars further along, laps counted in.
  int PlaceOnTheRoad() const {
    int ahead = 0;
    for (const ICar* other : FindObjectsOfType<ICar>())
      if (other != static_cast<const ICar*>(car) && other->GetPointOnPath() > car->GetPointOnPath())
        ++ahead;
    return ahead + 1;
  }
  std::string PlaceShown() const { return ctx.Get<Text>("RaceUI/InGame/Place")->GetText(); }
  // A frame, after which the place shown must be the road's (once the race is on).
  void Frame() {
    ctx.Step(1, kDt);
    if (!car->IsStartingRace() || car->IsRaceFinished()) return;
    ASSERT_EQ(PlaceShown(), std::to_string(PlaceOnTheRoad()))
        << "at path distance " << car->GetPointOnPath();
    ++checked;
  }

  SceneTestContext ctx;
  CarPlayer* car = nullptr;
  int checked = 0;
};

// Steered over from the start, the car turns into the lane at the first pass of the pit
// zone; the computer cars pass it while it stands in its box.
TEST_P(ShippedPlace, RightThroughThePitLaneAndThePitStop) {
  Load();
  Input::FeedTouch(1, TouchPhase::Began, kFinger);
  ctx.Step(1, kDt);
  Input::FeedTouch(1, TouchPhase::Moved, kFinger + Vec2(-300, 0));
  int worst = 0;
  for (int f = 0; f < 60 * 45 && !HasFatalFailure(); ++f) {
    Frame();
    if (car->IsOnPitstop()) worst = std::max(worst, PlaceOnTheRoad());
  }
  Input::FeedTouch(1, TouchPhase::Ended, kFinger);
  ASSERT_TRUE(car->IsOnPitstop());
  EXPECT_GT(worst, 1);  // passed while standing: the place fell, and was shown falling
  EXPECT_GT(checked, 60 * 20);
}

// The race made as short as the first lap: the place shown as the line is crossed is the
// medal's, and it stays so while the cars behind drive past the stopped car.
TEST_P(ShippedPlace, RightAcrossTheFinishLineAndKeptThere) {
  Load();
  const float lap = ctx.Find("Track")->GetComponent<SplinePath>()->Length();
  FinishLine::Instance()->SetPathLength(lap);
  std::string lastShown;
  for (int f = 0; f < 60 * 60 && !car->IsRaceFinished() && !HasFatalFailure(); ++f) {
    lastShown = PlaceShown();
    Frame();
  }
  ASSERT_TRUE(car->IsRaceFinished());
  const std::string atTheLine = PlaceShown();
  EXPECT_EQ(std::to_string(PlaceTracker::Instance()->CurrentPlace()), atTheLine);
  EXPECT_LE(std::abs(std::stoi(atTheLine) - std::stoi(lastShown)), 1);  // no jump at the line
  ctx.Simulate(6, kDt);
  EXPECT_EQ(ctx.Get<Text>("RaceUI/Result/Card/Medal/Place")->GetText(), atTheLine);
  EXPECT_EQ(PlaceShown(), atTheLine);
  EXPECT_TRUE(PlaceTracker::Instance()->IsFrozen());
}

std::string TrackName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"Startup", "Tutorial", "Coast", "Forest", "Desert"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Tracks, ShippedPlace, ::testing::Values(2, 3, 4), TrackName);

}  // namespace
