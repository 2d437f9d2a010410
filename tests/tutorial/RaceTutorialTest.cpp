// The tutorial race's guided steps: hit, steering (a turn each way, then the tire icon's
// pulse), and the pit stop with its pausing card, through the controller frame by frame;
// none of them waits for ever on something the player does not do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "race/PitstopEnterController.h"
#include "support/SceneTestContext.h"
#include "tutorial/GetHitRaceTutorial.h"
#include "tutorial/GoToPitstopRaceTutorial.h"
#include "tutorial/PitstopTutorialPanel.h"
#include "tutorial/RaceTutorialController.h"
#include "tutorial/SnakeMovementRaceTutorial.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

const char* kScene = R"({"objects": [
  {"name": "Player", "components": [{"type": "CarPlayer"}], "children": [
    {"name": "PitSensor", "components": [{"type": "PitstopEnterController"}]}]},
  {"name": "FireIcon", "components": [{"type": "TweenScaleBlob", "_transformToBlob": "FireIcon",
    "_duration": 0.3}]},
  {"name": "TireIcon", "components": [{"type": "TweenScaleBlob", "_transformToBlob": "TireIcon",
    "_duration": 0.3}]},
  {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "_color": [0, 0, 1, 1]}]},
  {"name": "Track", "components": [{"type": "SplinePath", "_points":
    [[0,0,0],[0,0,200],[100,0,200],[100,0,0]]}]},
  {"name": "Prompt", "active": false, "children": [
    {"name": "Arrows", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "HitPrompt", "active": false},
  {"name": "Markers", "active": false},
  {"name": "Progress", "active": false, "components": [{"type": "TweenScaleBlob",
    "_transformToBlob": "Progress", "_duration": 0.3}]},
  {"name": "Card", "active": false, "components": [{"type": "PitstopTutorialPanel"}], "children": [
    {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "Tutorial", "components": [{"type": "RaceTutorialController", "_carPlayer": "Player",
    "_fireResistanceIcon": "FireIcon", "_tireIcon": "TireIcon",
    "_pitstopEnterController": "Player/PitSensor", "_pitStopTutorialPanel": "Card",
    "_pitStopToSwitchOn": "Markers", "_progressTracker": "Progress", "_fireResistFill": "Fill",
    "_fireResistColorOnHit": [1, 0, 0, 1], "_fireResistRegularColor": [0, 0, 1, 1],
    "_steeringPrompt": "Prompt", "_steeringHint": "Prompt/Hint", "_steeringArrows": "Prompt/Arrows",
    "_hitPrompt": "HitPrompt", "_track": "Track", "_pitCardFrom": 300, "_pitCardTo": 350,
    "_pitCardHint": "Card/Hint"}]}
]})";

class RaceTutorialTest : public ::testing::Test {
 protected:
  RaceTutorialTest() {
    ctx.Load(kScene);
    player = ctx.Get<CarPlayer>("Player");
    tutorial = ctx.Get<RaceTutorialController>("Tutorial");
    card = ctx.Get<PitstopTutorialPanel>("Card");
  }
  ~RaceTutorialTest() override {
    Input::SetAxis("Horizontal", 0);
    Time::SetTimeScale(1);
  }
  void Frames(int n) { ctx.Step(n, kFrame); }
  void Seconds(float s) { ctx.Simulate(s, kFrame); }
  std::vector<std::string> Steps() const { return tutorial->StartedSteps(); }
  void Steer(float axis) {
    Input::SetAxis("Horizontal", axis);
    Frames(1);
  }
  // Hit and back: the first step runs its pulse and prompt and the steering step starts.
  void ToSteering() {
    tutorial->GenerateTutorials();
    player->GetHit(Vec3(0, 0, 1));
    Seconds(1);
    player->GetUnhit();
    Seconds(GetHitRaceTutorial::kPromptSeconds);
  }
  std::string TextOf(const std::string& path) { return ctx.Get<Text>(path)->GetText(); }
  void ToPitZone() {
    ToSteering();
    Steer(-1);
    Steer(1);
    Steer(0);
    Seconds(1);
    Zone(true);
    Frames(1);
  }
  void Zone(bool in) {
    ctx.Get<PitstopEnterController>("Player/PitSensor")->PitstopZoneEntered.Invoke(in);
  }
  bool CardShown() const { return card->gameObject()->ActiveSelf(); }
  // Taps the card away once it takes taps.
  void CloseCard() {
    Seconds(1.2f);
    card->OnPointerClick(PointerEventData{});
    Frames(1);
  }

  SceneTestContext ctx;
  CarPlayer* player = nullptr;
  RaceTutorialController* tutorial = nullptr;
  PitstopTutorialPanel* card = nullptr;
};

TEST_F(RaceTutorialTest, NothingRunsBeforeTheStepsAreGenerated) {
  player->GetHit(Vec3(0, 0, 1));
  Frames(5);
  tutorial->Next();
  EXPECT_TRUE(Steps().empty());
  tutorial->GenerateTutorials();
  Frames(1);  // still hit: the hit step starts at once
  EXPECT_EQ(Steps(), std::vector<std::string>{"hit"});
  EXPECT_EQ(ctx.Get<UIImage>("Fill")->GetColor(), Color(1, 0, 0, 1));
  EXPECT_TRUE(ctx.Find("HitPrompt")->ActiveSelf());
  Seconds(1);  // the pulse is over, the prompt is still being read
  EXPECT_EQ(ctx.Get<UIImage>("Fill")->GetColor(), Color(1, 0, 0, 1));
  Seconds(GetHitRaceTutorial::kPromptSeconds);  // the step is over; still hit, steering waits
  EXPECT_EQ(ctx.Get<UIImage>("Fill")->GetColor(), Color(0, 0, 1, 1));
  EXPECT_FALSE(ctx.Find("HitPrompt")->ActiveSelf());
  EXPECT_FALSE(tutorial->HasCurrentTutorial());
}

// A player never hit is shown the gauge all the same once the race has run a while;
// the wait counts only while the race runs.
TEST_F(RaceTutorialTest, NeverHitTheGaugeIsShownAfterAWhile) {
  tutorial->GenerateTutorials();
  Seconds(GetHitRaceTutorial::kGiveUpAfter + 1);  // the race has not started: no step
  EXPECT_TRUE(Steps().empty());
  player->StartRace();
  Frames(1);
  ASSERT_EQ(Steps(), std::vector<std::string>{"hit"});
  Seconds(GetHitRaceTutorial::kGiveUpAfter - 1);
  EXPECT_FALSE(ctx.Find("HitPrompt")->ActiveSelf());
  Seconds(1.5f);
  EXPECT_TRUE(ctx.Find("HitPrompt")->ActiveSelf());
  EXPECT_FALSE(dynamic_cast<GetHitRaceTutorial*>(tutorial->Step(0))->WasHit());
  Seconds(GetHitRaceTutorial::kPromptSeconds + 0.5f);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"hit", "steering"}));
}

// The steering step asks for a turn each way: one side alone does not end it, and the
// prompt then asks for the other; both sides (while the finger is held or in two drags)
// show the tire icon's pulse, then it ends. The pit zone does not wait for it.
struct SteerCase {
  const char* name;
  std::vector<float> axis;  // one frame each
  bool ends;
  const char* hint;  // the prompt's words afterwards
  const char* arrows;
};
void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

class SteeringStepTest : public RaceTutorialTest,
                         public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringStepTest, EndsAfterATurnEachWayAndTheTirePulse) {
  ToSteering();
  ASSERT_EQ(Steps(), (std::vector<std::string>{"hit", "steering"}));
  EXPECT_TRUE(ctx.Find("Prompt")->ActiveSelf());
  EXPECT_EQ(TextOf("Prompt/Hint"), "Drag left and right");
  for (float a : GetParam().axis) Steer(a);
  Steer(0);
  Seconds(1);
  EXPECT_EQ(!tutorial->HasCurrentTutorial(), GetParam().ends);
  EXPECT_EQ(ctx.Find("Prompt")->ActiveSelf(), !GetParam().ends);
  if (!GetParam().ends) {
    EXPECT_EQ(TextOf("Prompt/Hint"), GetParam().hint);
    EXPECT_EQ(TextOf("Prompt/Arrows"), GetParam().arrows);
  }
  Zone(true);  // the steering step gives way to the pit stop
  Frames(2);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"hit", "steering", "pitstop"}));
  EXPECT_TRUE(CardShown());
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SteeringStepTest,
    ::testing::Values(SteerCase{"None", {}, false, "Drag left and right", "<   >"},
                      SteerCase{"LeftOnly", {-1, -0.5f, -1}, false, "Now drag right", ">"},
                      SteerCase{"RightOnly", {0.4f, 1}, false, "Now drag left", "<"},
                      SteerCase{"TooSmall", {-0.05f, 0.05f}, false, "Drag left and right", "<   >"},
                      SteerCase{"LeftThenRight", {-1, 1}, true, "", ""},
                      SteerCase{"RightThenLeftWithAPause", {0.6f, 0, 0, -0.3f}, true, "", ""}),
    [](const ::testing::TestParamInfo<SteerCase>& i) { return std::string(i.param.name); });

// A player who steers one way only, or not at all, is let on after a while of racing.
TEST_F(RaceTutorialTest, TheSteeringStepMovesOnAfterAWhile) {
  ToSteering();
  Steer(-1);
  Steer(0);
  Seconds(SnakeMovementRaceTutorial::kMoveOnAfter + 1);  // the race has not started
  EXPECT_EQ(Steps(), (std::vector<std::string>{"hit", "steering"}));
  EXPECT_TRUE(tutorial->HasCurrentTutorial());
  player->StartRace();
  Seconds(SnakeMovementRaceTutorial::kMoveOnAfter + 1);
  EXPECT_FALSE(tutorial->HasCurrentTutorial());
  EXPECT_FALSE(ctx.Find("Prompt")->ActiveSelf());
  EXPECT_TRUE(dynamic_cast<SnakeMovementRaceTutorial*>(tutorial->Step(1))->MovedOn());
}

// A pit stop made before its step counts: the step then shows no card and ends at once,
// releasing the race to end.
TEST_F(RaceTutorialTest, APitStopBeforeItsStepCounts) {
  tutorial->GenerateTutorials();
  player->GoToPitstop();
  Frames(2);
  player->ReturnFromPitStop();
  Frames(2);
  EXPECT_TRUE(Steps().empty());  // not hit, the race not started: nothing has begun
  player->GetHit(Vec3(0, 0, 1));
  Frames(2);
  player->GetUnhit();
  Seconds(1);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"hit", "steering", "pitstop"}));
  EXPECT_FALSE(tutorial->HasCurrentTutorial());
  EXPECT_EQ(dynamic_cast<GoToPitstopRaceTutorial*>(tutorial->Step(2))->CardsShown(), 0);
  EXPECT_TRUE(PlayerStats::HasBeenToPitstop());
}

// The card comes up on the stretch of the lap before the pit zone, lap after lap, and
// not elsewhere on the road.
struct StretchCase {
  const char* name;
  float distance;  // the player's path distance
  bool opens;
};
void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class PitCardStretchTest : public RaceTutorialTest,
                           public ::testing::WithParamInterface<StretchCase> {};

TEST_P(PitCardStretchTest, OpensOnTheWayToTheZone) {
  ToSteering();
  Steer(-1);
  Steer(1);
  Steer(0);
  Seconds(1);
  ASSERT_FALSE(tutorial->HasCurrentTutorial());
  const float lap = ctx.Get<SplinePath>("Track")->Length();
  player->SetCarPosition(
      Vec3(0, 0, GetParam().distance < 0 ? lap - GetParam().distance : GetParam().distance));
  Frames(2);
  EXPECT_EQ(CardShown(), GetParam().opens);
  EXPECT_EQ(Steps().size(), GetParam().opens ? 3u : 2u);
  if (GetParam().opens) {
    EXPECT_EQ(TextOf("Card/Hint"), "steer into the pit lane");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, PitCardStretchTest,
    ::testing::Values(StretchCase{"AtTheStart", 10, false}, StretchCase{"JustBefore", 299, false},
                      StretchCase{"OnTheWay", 301, true}, StretchCase{"AtTheZone", 349, true},
                      StretchCase{"Beyond", 351, false},
                      StretchCase{"NextLapOnTheWay", -320, true}),
    [](const ::testing::TestParamInfo<StretchCase>& i) { return std::string(i.param.name); });

TEST_F(RaceTutorialTest, ThePitZoneOpensThePausingCard) {
  ToPitZone();
  EXPECT_EQ(Steps(), (std::vector<std::string>{"hit", "steering", "pitstop"}));
  EXPECT_TRUE(CardShown());
  EXPECT_TRUE(ctx.Find("Markers")->ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  card->OnPointerClick(PointerEventData{});  // too soon: the card stays
  Frames(1);
  EXPECT_TRUE(CardShown());
  CloseCard();
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// After the card is closed it comes back only after 10 s of game time and only while the
// player is in the zone and not yet in the pit stop.
struct CardCase {
  const char* name;
  float wait;      // seconds after closing
  bool leaveZone;  // the player leaves the zone meanwhile
  bool reenter;    // and comes back at the end
  bool shownAgain;
};
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class PitCardTest : public RaceTutorialTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(PitCardTest, ComesBackOnlyAfterTenSecondsInTheZone) {
  const CardCase& c = GetParam();
  ToPitZone();
  CloseCard();
  if (c.leaveZone) Zone(false);
  Seconds(c.wait);
  if (c.reenter) {
    Zone(true);
    Frames(1);
  }
  EXPECT_EQ(CardShown(), c.shownAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, PitCardTest,
    ::testing::Values(CardCase{"FiveSecondsInTheZone", 5, false, false, false},
                      CardCase{"NineAndAHalfSeconds", 9.5f, false, false, false},
                      CardCase{"ElevenSecondsInTheZone", 11, false, false, true},
                      CardCase{"ElevenSecondsOutside", 11, true, false, false},
                      CardCase{"OutsideThenBackAfterEleven", 11, true, true, true},
                      CardCase{"OutsideThenBackAfterFive", 5, true, true, false}),
    [](const ::testing::TestParamInfo<CardCase>& i) { return std::string(i.param.name); });

TEST_F(RaceTutorialTest, BackFromThePitStopTheRaceMayEnd) {
  ToPitZone();
  player->GoToPitstop();  // entering while the card is up hides it
  Frames(1);
  EXPECT_FALSE(CardShown());
  Seconds(12);
  EXPECT_FALSE(CardShown());  // never again once in the pit stop
  EXPECT_FALSE(PlayerStats::HasBeenToPitstop());
  player->ReturnFromPitStop();
  Frames(2);
  EXPECT_FALSE(tutorial->HasCurrentTutorial());
  EXPECT_TRUE(PlayerStats::HasBeenToPitstop());
  EXPECT_TRUE(ctx.Find("Progress")->ActiveSelf());
}

}  // namespace
