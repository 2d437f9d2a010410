// The one-time steering hint: opened at the race start of a first play session, it
// freezes the game until the first touch or click.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/time/Time.h"
#include "player/MovePanel.h"
#include "player/MovePanelController.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

namespace {

// The hint starts inactive, so a test that finds it active knows the controller opened it.
// "NoPanel" leaves _movePanel unset to cover a controller with nothing to open.
const char* kScene = R"({"objects": [
  {"name": "Hint", "active": false, "components": [{"type": "MovePanel"}]},
  {"name": "Starter", "components": [{"type": "MovePanelController", "_movePanel": "Hint"}]},
  {"name": "NoPanel", "components": [{"type": "MovePanelController"}]}
]})";

class MovePanelTest : public ::testing::Test {
 protected:
  // Input is shared static state, so it is reset here and again in the destructor; otherwise a
  // press from one test could carry over into the next.
  MovePanelTest() {
    Input::Reset();
    ctx.Load(kScene);
    ctx.Step(1);
    hint = ctx.Find("Hint");
  }
  ~MovePanelTest() override { Input::Reset(); }
  SceneTestContext ctx;
  ScriptedInput script;
  GameObject* hint = nullptr;
};

TEST_F(MovePanelTest, FirstPlaySessionOpensTheHintAndFreezesTheGame) {
  PlayerStats::SetIsFirstPlaySession(true);
  ctx.Get<MovePanelController>("Starter")->OnGameStarted();
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_FALSE(PlayerStats::IsFirstPlaySession());
  // Sampled once the hint is open. With a time scale of 0 the 30 frames add nothing, so the exact
  // comparison below holds.
  const double frozenAt = Time::GameTime();
  ctx.Step(30);
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(Time::GameTime(), frozenAt);
}

struct CloseCase {
  const char* name;
  bool mouse;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

// MovePanelTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MovePanelCloseTest : public MovePanelTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MovePanelCloseTest, FirstTouchOrClickClosesItAndTimeRunsAgain) {
  PlayerStats::SetIsFirstPlaySession(true);
  ctx.Get<MovePanelController>("Starter")->OnGameStarted();
  ctx.Step(5);
  if (GetParam().mouse) {
    script.PressMouse(0, {540, 900});
  } else {
    script.PressFinger(0, 3, {540, 900});
  }
  // Started only after five frames with the hint open, so the press counts as new input.
  script.Start();
  ctx.Step(1);
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  // Closed for the rest of the race, even when the race start comes again.
  ctx.Get<MovePanelController>("Starter")->OnGameStarted();
  // The first call cleared the first-session flag, so the second one behaves as in a later
  // session.
  EXPECT_FALSE(hint->ActiveSelf());
}

// The names become test name suffixes, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, MovePanelCloseTest,
                         ::testing::Values(CloseCase{"Click", true}, CloseCase{"Touch", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovePanelTest, MouseButtonHeldFromBeforeDoesNotCloseIt) {
  // A button held since before the hint opened is no new click.
  script.PressMouse(0, {540, 900}).Start();
  // This frame lets the press register before the hint opens.
  ctx.Step(1);
  PlayerStats::SetIsFirstPlaySession(true);
  ctx.Get<MovePanelController>("Starter")->OnGameStarted();
  ctx.Step(3);
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_FALSE(ctx.Get<MovePanel>("Hint")->InputReceived());
}

TEST_F(MovePanelTest, LaterSessionsShowNoHint) {
  PlayerStats::SetIsFirstPlaySession(false);
  ctx.Get<MovePanelController>("Starter")->OnGameStarted();
  EXPECT_FALSE(hint->ActiveSelf());
  ctx.Step(1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// Clearing the flag must not depend on having a panel, and the other controller's hint must stay
// closed.
TEST_F(MovePanelTest, WithoutAPanelTheFlagIsStillCleared) {
  PlayerStats::SetIsFirstPlaySession(true);
  ctx.Get<MovePanelController>("NoPanel")->OnGameStarted();
  EXPECT_FALSE(PlayerStats::IsFirstPlaySession());
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
