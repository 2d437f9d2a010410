// The pit-lane hint card in the race interface through frames: it slides in while the
// player's car is in the pit zone and needs repair, out otherwise, never shows during a
// pit stop, and slides out at most once when one starts.
#include "pitstop/PitstopExitButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pitstop/PitstopScene.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "platform/ui/RectTransform.h"
#include "race/PitstopEnterController.h"

namespace {

// Where the card's slides arrive.
class HintCardLog : public Behaviour {
 public:
  void In() { SceneTestContext::Record("In"); }
  void Out() { SceneTestContext::Record("Out"); }
  // The scene data calls these methods by text, so the names given here must match the "method"
  // entries under OnCardIn and OnCardOut in kRaceInterface.
  static void Describe(TypeInfo<HintCardLog>& t) {
    t.Method("In", &HintCardLog::In);
    t.Method("Out", &HintCardLog::Out);
  }
};

// The card starts on screen, so a first frame that finds no reason to show it produces an "Out"
// rather than silence. The button and the tween card sit on the same Hint object, and the button
// is pointed at the Car's zone sensor.
const char* kRaceInterface = R"({"objects": [
  {"name": "Car", "components": [{"type": "PitstopEnterController"}]},
  {"name": "Log", "components": [{"type": "HintCardLog"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hint", "components": [
      {"type": "RectTransform", "_sizeDelta": [600, 200]},
      {"type": "TweenCard", "_onScreenPosition": [0, 300], "_offScreenPosition": [0, -400],
       "_isStartingOnScreen": true, "_tweenSpeed": 0.1,
       "OnCardIn": [{"target": "Log", "component": "HintCardLog", "method": "In"}],
       "OnCardOut": [{"target": "Log", "component": "HintCardLog", "method": "Out"}]},
      {"type": "PitstopExitButton", "_pitstopController": "Car"}]}]}]})";

// What happens to the card, and the slides that arrive within the next 0.3 s.
enum class Act {
  // Both changes land before any frame runs. As two separate steps, frames would pass between them
  // and the card would already have slid out.
  NeedRepairInZone,
  NeedRepair,
  Repaired,
  EnterZone,
  LeaveZone,
  PitstopEnter,
  PitstopExit,
  Wait
};
struct CardStep {
  Act act;
  // The complete list in order; empty means that no slide may arrive.
  std::vector<std::string> slides;
};
struct CardCase {
  const char* name;
  std::vector<CardStep> steps;
};
// GoogleTest picks this up by overload to print a failing parameter as its name instead of raw
// bytes.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class HintCardTest : public PitstopSceneTest {
 protected:
  HintCardTest() {
    // Each test builds a new fixture but the registry is global, so the type is registered once
    // per process.
    static bool registered = false;
    if (!registered) {
      Registry::Global().Component<HintCardLog>("HintCardLog");
      registered = true;
    }
    // Every test starts with nothing to repair; the base fixture resets the stats when the test
    // ends.
    SetCondition({});
  }
};

// Kept apart from HintCardTest so that the plain test at the end can share the setup without
// needing a parameter.
class PitstopExitButtonTest : public HintCardTest, public ::testing::WithParamInterface<CardCase> {
 protected:
  // Only changes state and runs no frame, so the caller must step afterwards for the card to
  // react. The scene has to be loaded first.
  void Do(Act act) {
    PitstopExitButton* card = ctx.Get<PitstopExitButton>("Canvas/Hint");
    Event<bool>& sensor = ctx.Get<PitstopEnterController>("Car")->PitstopZoneEntered;
    switch (act) {
      case Act::NeedRepairInZone:
        // One broken tire, no fire and a full tank: tire integrity goes to 0.7 of its maximum.
        SetCondition({1, 0, false});
        sensor.Invoke(true);
        break;
      case Act::NeedRepair:
        SetCondition({1, 0, false});
        break;
      case Act::Repaired:
        SetCondition({});
        break;
      case Act::EnterZone:
        sensor.Invoke(true);
        break;
      case Act::LeaveZone:
        sensor.Invoke(false);
        break;
      case Act::PitstopEnter:
        // No pit stop is loaded here, so the test makes the stop's calls on the card itself.
        card->OnPitstopEnter();
        break;
      case Act::PitstopExit:
        card->OnPitstopExit();
        break;
      case Act::Wait:
        break;
    }
  }
};

TEST_P(PitstopExitButtonTest, SlidesAsTheZoneTheRepairAndTheStopSay) {
  ctx.Load(kRaceInterface);
  int i = 0;
  for (const CardStep& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    // The log is static and outlives a step; clearing it before the act leaves only this step's
    // slides to compare.
    Log().clear();
    Do(step.act);
    // 0.3 s at 0.02 s a frame is about 15 frames, enough for a slide to start and for a wrongly
    // repeated one to show up.
    ctx.Simulate(0.3f, kPitstopFrame);
    EXPECT_EQ(Log(), step.slides);
  }
}

// In NeverDuringAStop the car leaves and re-enters the zone unseen while the stop lasts; the exit
// then brings "In" because the car is again in the zone with its tire still broken.
INSTANTIATE_TEST_SUITE_P(
    Cases, PitstopExitButtonTest,
    ::testing::Values(
        // The first frame slides the card out unless the car is in the zone needing repair.
        CardCase{"FirstFrameSlidesOutOnce", {{Act::Wait, {"Out"}}, {Act::Wait, {}}}},
        CardCase{"InTheZoneNeedingRepairItStaysIn",
                 {{Act::NeedRepairInZone, {}}, {Act::Wait, {}}, {Act::LeaveZone, {"Out"}}}},
        CardCase{"InTheZoneWithNothingToRepairItGoes",
                 {{Act::EnterZone, {"Out"}}, {Act::NeedRepair, {"In"}}}},
        CardCase{"LeavingAndReenteringTheZone",
                 {{Act::NeedRepair, {"Out"}},
                  {Act::EnterZone, {"In"}},
                  {Act::LeaveZone, {"Out"}},
                  {Act::EnterZone, {"In"}}}},
        CardCase{"RepairedInTheZoneItGoes",
                 {{Act::NeedRepair, {"Out"}}, {Act::EnterZone, {"In"}}, {Act::Repaired, {"Out"}}}},
        // During a stop the card never shows, and goes once as the stop starts.
        CardCase{"NeverDuringAStop",
                 {{Act::NeedRepair, {"Out"}},
                  {Act::EnterZone, {"In"}},
                  {Act::PitstopEnter, {"Out"}},
                  {Act::LeaveZone, {}},
                  {Act::EnterZone, {}},
                  {Act::PitstopExit, {"In"}}}},
        CardCase{"AStopStartingWhileHiddenSlidesNothing",
                 {{Act::Wait, {"Out"}},
                  {Act::PitstopEnter, {}},
                  {Act::NeedRepair, {}},
                  {Act::EnterZone, {}},
                  {Act::PitstopExit, {"In"}}}}),
    CaseName<CardCase>);

TEST_F(HintCardTest, TheCardRestsOffScreenOnceItHasSlidOut) {
  ctx.Load(kRaceInterface);
  ctx.Simulate(0.3f, kPitstopFrame);
  EXPECT_TRUE(ctx.Get<PitstopExitButton>("Canvas/Hint")->IsHidden());
  // The scene's _offScreenPosition, compared exactly: the slide has to land on it, not merely come
  // close.
  EXPECT_EQ(ctx.Get<RectTransform>("Canvas/Hint")->AnchoredPosition(), Vec2(0, -400));
}

}  // namespace
