// The shipped tutorial race from a new save, played through the touch screen the ways a
// new player might: never steering, steering only to the right, or tapping the pit card
// away and steering for the lane at once. Whatever the player does, the car is hit (a
// tutorial car comes to a player who keeps clear), the hit breaks out a fire for the pit
// stop to teach, the pit card comes up before the pit zone, and the car is in the pit stop
// on the first lap; while the pit stop is up the race's drag area reads no finger.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/CarHealth.h"
#include "player/CarPlayer.h"
#include "player/HorizontalCarPlayerController.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "support/SceneTestContext.h"
#include "tutorial/GetHitRaceTutorial.h"
#include "tutorial/RaceTutorialController.h"
#include "tutorial/TutorialCarAI.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTutorialTrack = 1;
constexpr int kPitStopScene = 6;
constexpr float kPitZoneStart = 312.0f;  // path units from the line, as tools/trackgen.py lays it
constexpr float kLap = 794.0f;
const Vec2 kFinger{540, 500};     // on the drag area (screen pixels from the bottom-left)
constexpr float kFullDrag = 300;  // pixels: past full deflection

enum class Way { NeverSteers, OnlyRight, TapsAndSteers };
struct WayCase {
  const char* name;
  Way way;
  bool assisted;         // the tutorial steers the car into the lane
  bool noField = false;  // the tutorial's cars taken off the road: nothing can hit the player
};
void PrintTo(const WayCase& c, std::ostream* os) { *os << c.name; }

class ShippedTutorialRace : public ::testing::TestWithParam<WayCase> {
 protected:
  ShippedTutorialRace() : ctx(PITLANE_CONTENT_DIR) {
    SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());  // a brand-new player
  }

  // The finger: a tap away from the drag area's reading, or a press held where it is.
  void Frame() {
    ctx.Step(1, kDt);
    ++_frame;
  }
  void Press(Vec2 at) {
    Input::FeedTouch(1, TouchPhase::Began, at);
    Frame();
    _down = true;
  }
  void MoveTo(Vec2 at) {
    Input::FeedTouch(1, TouchPhase::Moved, at);
    Frame();
  }
  void Lift(Vec2 at) {
    Input::FeedTouch(1, TouchPhase::Ended, at);
    Frame();
    _down = false;
  }
  void Tap(Vec2 at = {540, 900}) {
    Press(at);
    Lift(at);
  }

  // One frame of the player's way; cards that hold the game are tapped once they take taps.
  void Play(Way way) {
    if (Time::TimeScale() == 0.0f) {
      if (_down) Lift(kFinger);
      if (++_frozenFrames < 75) return Frame();
      _frozenFrames = 0;
      Tap();
      if (way == Way::TapsAndSteers && PitCardUp() == false && _sawPitCard) {
        Press(kFinger);
        MoveTo(kFinger + Vec2(-kFullDrag, 0));
      }
      return;
    }
    _frozenFrames = 0;
    if (way == Way::OnlyRight && car->IsStartingRace() && !_down) {
      Press(kFinger);
      MoveTo(kFinger + Vec2(kFullDrag, 0));
      return;
    }
    Frame();
  }
  bool PitCardUp() const { return ctx.Find("RaceUI/PitCard")->ActiveSelf(); }

  SceneTestContext ctx;
  CarPlayer* car = nullptr;
  int _frame = 0;
  int _frozenFrames = 0;
  bool _down = false;
  bool _sawPitCard = false;
};

TEST_P(ShippedTutorialRace, HitThenIntoThePitStopOnTheFirstLap) {
  const WayCase& c = GetParam();
  ASSERT_NE(SceneManager::LoadScene(kTutorialTrack), nullptr);
  car = ctx.Get<CarPlayer>("PlayerCar");
  auto* tutorial = ctx.Get<RaceTutorialController>("Tutorial");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(tutorial, nullptr);
  // The field is laid out on the first frame.
  const auto takeFieldOff = [] {
    for (TutorialCarAI* other : FindObjectsOfType<TutorialCarAI>()) {
      if (other->Body()) other->Body()->gameObject()->SetActive(false);
      other->gameObject()->SetActive(false);
    }
  };
  float cardAt = -1;  // the player's path distance when the pit card came up
  bool cardInZone = true;
  bool assisted = false;
  float maxFire = 0;
  while (!car->IsOnPitstop() && _frame < 60 * 90) {
    Play(c.way);
    if (c.noField && _frame <= 2) takeFieldOff();
    if (car->GetCarHealth()) maxFire = car->GetCarHealth()->MaxCarDurability();
    if (PitCardUp() && !_sawPitCard) {
      _sawPitCard = true;
      cardAt = car->GetPointOnPath();
      cardInZone = car->IsInPitstopZone();
    }
    if (car->PlayerInputController() && car->PlayerInputController()->Assist() != 0.0f)
      assisted = true;
  }
  ASSERT_TRUE(car->IsOnPitstop()) << "not in the pit stop after " << _frame << " frames";
  EXPECT_LT(car->GetPointOnPath(), kLap);  // on the first pass of the pit lane
  // The card came up on the way to the zone, not inside it.
  EXPECT_FALSE(cardInZone);
  EXPECT_GT(cardAt, kPitZoneStart - 100.0f);
  EXPECT_EQ(assisted, c.assisted);
  // Hit, and the hit broke out a fire: the pit stop will have one to put out. Never hit,
  // the same fire breaks out when the step gives up or the pit lane comes first.
  const auto* hit = dynamic_cast<GetHitRaceTutorial*>(tutorial->Step(0));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->WasHit(), !c.noField);
  EXPECT_LE(PlayerStats::CurrentFireHealth(), GetHitRaceTutorial::kFireShare * maxFire);
  EXPECT_GE(PlayerStats::GetFireCount(), 1);
  EXPECT_EQ(tutorial->StartedSteps(), (std::vector<std::string>{"hit", "steering", "pitstop"}));

  // The pit stop comes up; the race's drag area is off, and a drag reads nothing.
  for (int i = 0; i < 200 && SceneManager::SceneCount() < 2; ++i) Frame();
  ASSERT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1)->BuildIndex(), kPitStopScene);
  EXPECT_FALSE(ctx.Find("RaceUI/DragArea")->ActiveSelf());
  if (_down) Lift(kFinger);
  Press(kFinger);
  MoveTo(kFinger + Vec2(-kFullDrag, 0));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Lift(kFinger + Vec2(-kFullDrag, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Players, ShippedTutorialRace,
    ::testing::Values(WayCase{"NeverSteers", Way::NeverSteers, true},
                      WayCase{"OnlyRight", Way::OnlyRight, true},
                      WayCase{"TapsAndSteersAtOnce", Way::TapsAndSteers, false},
                      WayCase{"NeverHit", Way::TapsAndSteers, false, true}),
    [](const ::testing::TestParamInfo<WayCase>& i) { return std::string(i.param.name); });

}  // namespace
