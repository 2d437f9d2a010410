// The scripted player and the pause: it never presses the pause control itself, and when
// the window pauses the race (focus lost, minimised) it plays on through Resume, leaving
// the settings screen by Back first.
#include <gtest/gtest.h>

#include "autoplay/AutoPlayer.h"
#include "menu/PauseMenu.h"
#include "platform/input/Input.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "support/SceneTestContext.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Frames until `done`, at most `seconds` of them; whether it came.
bool RunUntil(SceneTestContext& ctx, const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
    if (done()) return true;
    ctx.Step(1, kDt);
  }
  return done();
}

TEST(AutoplayPauseTest, NeverPausesAndPlaysOnThroughTheWindowsPause) {
  SceneTestContext ctx(PITLANE_CONTENT_DIR);
  Input::Reset();
  Canvas::SetScreenSize(1080, 1920);
  PlayerStats::SetHasFinishedTutorialRace(true);
  PlayerStats::SetIsFirstPlaySession(false);
  SaveSystem::SaveData(SaveLoadHandler::FromPlayerStats());
  ASSERT_NE(SceneManager::LoadScene(2), nullptr);
  PauseMenu* menu = PauseMenu::Create();
  AutoPlayer* player = AutoPlayer::Create({});
  ASSERT_NE(player, nullptr);

  // Twenty seconds of racing with the control on screen: never pressed.
  ASSERT_TRUE(RunUntil(
      ctx, [&] { return menu->ControlShown(); }, 15.0f));
  EXPECT_FALSE(RunUntil(
      ctx, [&] { return menu->Paused(); }, 20.0f));

  Runtime::SendFocus(false);
  ASSERT_TRUE(menu->Paused());
  Runtime::SendFocus(true);
  EXPECT_TRUE(RunUntil(
      ctx, [&] { return !menu->Paused(); }, 5.0f));

  Runtime::SendPause(true);
  menu->OpenSettings();
  ASSERT_TRUE(menu->SettingsOpen());
  EXPECT_TRUE(RunUntil(
      ctx, [&] { return !menu->SettingsOpen(); }, 5.0f));
  EXPECT_TRUE(RunUntil(
      ctx, [&] { return !menu->Paused(); }, 5.0f));
  const double gameTime = Time::GameTime();
  ctx.Step(60, kDt);
  EXPECT_GT(Time::GameTime(), gameTime);
  player->Stop();
}

}  // namespace
