// The pause on a shipped track, through the player's own inputs: the control, Escape and
// P, and the window losing focus or being minimised. While paused the game clock, the cars,
// the pit stop's stopwatch and the sound stand still and progress is on disk; Resume plays
// on from there, Restart race loads the track from its start, and the settings screen
// changes the settings the game reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/CarAI.h"
#include "menu/PauseMenu.h"
#include "menu/SettingsPanel.h"
#include "pitstop/JoystickPlacement.h"
#include "pitstop/TimerPanel.h"
#include "platform/audio/Mixer.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CarPlayer.h"
#include "progress/GameSettings.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "race/FinishLine.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCoastTrack = 2;  // scene numbers
constexpr int kPitStop = 6;
constexpr int kPausedFrames = 120;

class PauseMenuTest : public ::testing::Test {
 public:
  PauseMenuTest() : ctx(PITLANE_CONTENT_DIR) {
    // A returning player: no tutorial card stops the race.
    PlayerStats::SetHasFinishedTutorialRace(true);
    PlayerStats::SetIsFirstPlaySession(false);
    PlayerStats::SetMoneyCount(700);
    SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  }

  // The track, the menu as the game makes it, and the race under way after the lamps.
  // A short race ends at the first crossing of the line.
  void StartRace(bool shortRace = false) {
    ASSERT_NE(SceneManager::LoadScene(kCoastTrack), nullptr);
    if (shortRace) FinishLine::Instance()->SetPathLength(0.0f);
    menu = PauseMenu::Create();
    car = ctx.Get<CarPlayer>("PlayerCar");
    ASSERT_NE(car, nullptr);
    for (int i = 0; i < 900 && !car->IsStartingRace(); ++i) ctx.Step(1, kDt);
    ASSERT_TRUE(car->IsStartingRace());
    ctx.Step(60, kDt);
  }

  // A finger's tap on a button where it is drawn.
  void Tap(const Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsActiveAndEnabled()) << button->gameObject()->Name() << " not shown";
    const Vec2 at = button->GetComponent<RectTransform>()->ScreenRectangle().Center();
    Input::FeedTouch(3, TouchPhase::Began, at);
    ctx.Step(1, kDt);
    Input::FeedTouch(3, TouchPhase::Ended, at);
    ctx.Step(1, kDt);
  }
  void Press(Key key) {
    Input::FeedKeyDown(key);
    ctx.Step(1, kDt);
  }
  static float FurthestComputerCar() {
    float d = 0;
    for (CarAI* ai : FindObjectsOfType<CarAI>()) d = std::max(d, ai->GetPointOnPath());
    return d;
  }
  bool ScreenShown() const { return menu->ScreenShown(); }

  SceneTestContext ctx;
  PauseMenu* menu = nullptr;
  CarPlayer* car = nullptr;
};

struct PauseCase {
  const char* name;
  std::function<void(PauseMenuTest&)> pause;
  std::function<void(PauseMenuTest&)> resume;
};

class PauseWays : public PauseMenuTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseWays, StopsTheRaceUntilResumedAndSavesOnTheWay) {
  StartRace();
  ASSERT_TRUE(menu->ControlShown());
  PlayerStats::SetMoneyCount(750);  // progress made since the last save
  GetParam().pause(*this);
  ASSERT_TRUE(menu->Paused());
  EXPECT_TRUE(ScreenShown());
  EXPECT_FALSE(menu->ControlShown());
  EXPECT_TRUE(Mixer::Global().Held());
  EXPECT_EQ(SaveSystem::LoadData().MoneyCount(), 750);

  const double gameTime = Time::GameTime();
  const Vec3 carAt = car->transform()->Position();
  const float rivals = FurthestComputerCar();
  ctx.Step(kPausedFrames, kDt);
  EXPECT_EQ(Time::GameTime(), gameTime);
  EXPECT_EQ(car->transform()->Position(), carAt);
  EXPECT_EQ(FurthestComputerCar(), rivals);
  EXPECT_TRUE(menu->Paused());

  GetParam().resume(*this);
  EXPECT_FALSE(menu->Paused());
  EXPECT_FALSE(ScreenShown());
  EXPECT_FALSE(Mixer::Global().Held());
  ctx.Step(60, kDt);
  EXPECT_NEAR(Time::GameTime(), gameTime + 60 * kDt, 3 * kDt);
  EXPECT_GT(FurthestComputerCar(), rivals + 5.0f);
  EXPECT_TRUE(menu->ControlShown());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseWays,
    ::testing::Values(PauseCase{"TheControl",
                                [](PauseMenuTest& t) { t.Tap(t.menu->PauseControl()); },
                                [](PauseMenuTest& t) { t.Tap(t.menu->ResumeButton()); }},
                      PauseCase{"Escape", [](PauseMenuTest& t) { t.Press(Key::Escape); },
                                [](PauseMenuTest& t) { t.Press(Key::Escape); }},
                      PauseCase{"P", [](PauseMenuTest& t) { t.Press(Key::P); },
                                [](PauseMenuTest& t) { t.Press(Key::P); }},
                      // The window's focus going, and a minimise with the window back: paused until
                      // the player says otherwise.
                      PauseCase{"FocusLost",
                                [](PauseMenuTest& t) {
                                  Runtime::SendFocus(false);
                                  t.ctx.Step(1, kDt);
                                  Runtime::SendFocus(true);
                                },
                                [](PauseMenuTest& t) { t.Tap(t.menu->ResumeButton()); }},
                      PauseCase{"Minimised",
                                [](PauseMenuTest& t) {
                                  Runtime::SendPause(true);
                                  t.ctx.Step(1, kDt);
                                  Runtime::SendPause(false);
                                },
                                [](PauseMenuTest& t) { t.Tap(t.menu->ResumeButton()); }}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// The race under the pause screen hears no touch: a drag over it steers nothing.
TEST_F(PauseMenuTest, TheRaceTakesNoTouchWhilePaused) {
  StartRace();
  Tap(menu->PauseControl());
  const float axis = Input::GetAxis("Horizontal");
  Input::FeedTouch(5, TouchPhase::Began, {540, 400});
  ctx.Step(1, kDt);
  Input::FeedTouch(5, TouchPhase::Moved, {940, 400});
  ctx.Step(2, kDt);
  EXPECT_EQ(Input::GetAxis("Horizontal"), axis);
  Input::FeedTouch(5, TouchPhase::Ended, {940, 400});
  ctx.Step(1, kDt);
}

// A race finished, or a card that stops the game, offers no pause; keys do nothing then.
TEST_F(PauseMenuTest, NoPauseOutsideTheRace) {
  StartRace(/*shortRace=*/true);
  Time::SetTimeScale(0.0f);  // as a card sets it
  ctx.Step(1, kDt);
  EXPECT_FALSE(menu->ControlShown());
  Press(Key::Escape);
  EXPECT_FALSE(menu->Paused());
  Time::SetTimeScale(1.0f);
  for (int i = 0; i < 1800 && !car->IsRaceFinished(); ++i) ctx.Step(1, kDt);
  ASSERT_TRUE(car->IsRaceFinished());
  EXPECT_FALSE(menu->ControlShown());
  Press(Key::P);
  Runtime::SendFocus(false);
  EXPECT_FALSE(menu->Paused());
}

// A card that freezes the game while paused keeps it frozen after Resume, and the pause
// holds the clock whatever the card does.
TEST_F(PauseMenuTest, APauseAndACardEachKeepTheirOwnHold) {
  StartRace();
  Press(Key::P);
  Time::SetTimeScale(0.0f);
  Time::SetTimeScale(1.0f);  // the card gone while paused
  const double gameTime = Time::GameTime();
  ctx.Step(10, kDt);
  EXPECT_EQ(Time::GameTime(), gameTime);
  Time::SetTimeScale(0.0f);  // a card up again
  Press(Key::P);
  ctx.Step(10, kDt);
  EXPECT_EQ(Time::GameTime(), gameTime);
  Time::SetTimeScale(1.0f);
}

TEST_F(PauseMenuTest, RestartLoadsTheTrackAgainFromItsStart) {
  StartRace();
  ctx.Step(240, kDt);
  const float travelled = car->GetPointOnPath();
  ASSERT_GT(travelled, 20.0f);
  Tap(menu->PauseControl());
  Tap(menu->RestartButton());
  EXPECT_FALSE(menu->Paused());
  CarPlayer* again = nullptr;
  for (int i = 0; i < 60 && (!again || again == car); ++i) {
    ctx.Step(1, kDt);
    again = FindObjectOfType<CarPlayer>();
  }
  car = again;
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), kCoastTrack);
  EXPECT_LT(car->GetPointOnPath(), 5.0f);
  EXPECT_FALSE(car->IsStartingRace());  // the lamps again
  EXPECT_EQ(PlayerStats::MoneyCount(), 700);
  EXPECT_FALSE(PlayerStats::NeedsRepair());
}

// In the pit stop the stopwatch stands still while paused, and the joystick sits on the
// side the settings name, moving when the setting changes.
TEST_F(PauseMenuTest, ThePitStopsStopwatchStopsAndItsJoystickFollowsTheSetting) {
  StartRace();
  ASSERT_NE(SceneManager::LoadScene(kPitStop, LoadSceneMode::Additive), nullptr);
  TimerPanel* watch = nullptr;
  for (int i = 0; i < 600 && !(watch && watch->IsActiveAndEnabled()); ++i) {
    ctx.Step(1, kDt);
    watch = FindObjectOfType<TimerPanel>();
  }
  ASSERT_TRUE(watch && watch->IsActiveAndEnabled() && watch->IsTicking());
  ctx.Step(30, kDt);
  Press(Key::Escape);
  ASSERT_TRUE(menu->Paused());
  const float elapsed = watch->TimeElapsed();
  ctx.Step(kPausedFrames, kDt);
  EXPECT_EQ(watch->TimeElapsed(), elapsed);
  Press(Key::Escape);
  ctx.Step(30, kDt);
  EXPECT_NEAR(watch->TimeElapsed(), elapsed + 31 * kDt, 2 * kDt);

  auto* stick = ctx.Get<FloatingJoystick>("PitUI/Joystick");
  ASSERT_NE(stick, nullptr);
  const auto area = [&] { return stick->GetComponent<RectTransform>()->ScreenRectangle(); };
  EXPECT_EQ(GameSettings::Joystick(), JoystickSide::Right);
  EXPECT_GE(area().min.x, 1080 * 0.3f);
  EXPECT_EQ(area().max.x, 1080.0f);
  // Chosen on the settings screen: the joystick moves at once.
  Press(Key::P);
  Tap(menu->SettingsButton());
  Tap(menu->Settings()->JoystickButton());
  EXPECT_EQ(GameSettings::Joystick(), JoystickSide::Left);
  EXPECT_EQ(area().min.x, 0.0f);
  EXPECT_LE(area().max.x, 1080 * 0.7f);
  // The stick takes a finger on its side only, and never under the pause control.
  Tap(menu->Settings()->BackButton());
  Tap(menu->ResumeButton());
  const Vec2 farRight(1040, 500);
  Input::FeedTouch(6, TouchPhase::Began, farRight);
  ctx.Step(1, kDt);
  EXPECT_FALSE(stick->IsPressed());
  Input::FeedTouch(6, TouchPhase::Ended, farRight);
  ctx.Step(1, kDt);
  const UIRect control = menu->PauseControl()->GetComponent<RectTransform>()->ScreenRectangle();
  EXPECT_GT(control.min.y, area().max.y);
}

// Each setting's button on the settings screen turns it over, the label says so, and the
// game's queries (the camera's shake reads ReducedMotion) and the mixer see it.
TEST_F(PauseMenuTest, TheSettingsScreenTurnsEachSettingOver) {
  StartRace();
  Tap(menu->PauseControl());
  Tap(menu->SettingsButton());
  ASSERT_TRUE(menu->SettingsOpen());
  EXPECT_FALSE(ScreenShown());
  SettingsPanel* panel = menu->Settings();
  Tap(panel->SoundButton());
  Tap(panel->VibrationButton());
  Tap(panel->MotionButton());
  EXPECT_FALSE(GameSettings::SoundOn());
  EXPECT_FALSE(Mixer::Global().SoundOn());
  EXPECT_FALSE(GameSettings::VibrationOn());
  EXPECT_TRUE(GameSettings::ReducedMotion());
  const auto label = [](Button* b) {
    return b->transform()->Find("Label")->gameObject()->GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(label(panel->SoundButton()), "SOUND: OFF");
  EXPECT_EQ(label(panel->MotionButton()), "REDUCED MOTION: ON");
  // Escape leaves the settings for the pause screen, and again the pause.
  Press(Key::Escape);
  EXPECT_FALSE(menu->SettingsOpen());
  EXPECT_TRUE(ScreenShown());
  EXPECT_TRUE(menu->Paused());
  Press(Key::Escape);
  EXPECT_FALSE(menu->Paused());
}

}  // namespace
