// The input service through the runtime: scripted fingers and mouse, frame by frame.
#include <gtest/gtest.h>

#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/AxisDragControl.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneTestContext.h"

// Records the clicks of an interface button.
class TapRecorder : public Behaviour {
 public:
  // The log written here is shared by the whole test program, so a test reads it as "was the
  // button clicked since the last clear".
  void Tap() { SceneTestContext::Record("tap"); }
  // Publishes the method under the string that a scene's onClick entry names; without it the Pause
  // button below could not reach Tap by name.
  static void Describe(TypeInfo<TapRecorder>& t) { t.Method("Tap", &TapRecorder::Tap); }
};

namespace {

// The input state is static and would leak from one test into the next, so it is reset on both
// sides of each test. The destructor's reset runs while the context and the script still exist,
// since members are destroyed after the destructor body.
class InputTest : public ::testing::Test {
 protected:
  InputTest() { Input::Reset(); }
  ~InputTest() override { Input::Reset(); }
  SceneTestContext ctx;
  ScriptedInput script;
};

// ---- touches and the mouse ----

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
  // The first argument is the frame and the second the finger id. Frame 2 has no step on purpose:
  // a finger that is down but gets no event must read as Stationary.
  script.PressFinger(0, 7, {100, 200})
      .MoveFinger(1, 7, {130, 180})
      .ReleaseFinger(3, 7, {130, 180})
      .Start();
  struct Expect {
    int count;
    TouchPhase phase;
    Vec2 position, delta;
  };
  // One row per frame. The delta is measured from the previous frame: {130, 180} minus {100, 200}
  // gives {30, -20}. In the last row no finger is left, and asking for touch 0 still answers, with
  // a zeroed touch in phase Canceled.
  const Expect frames[] = {
      {1, TouchPhase::Began, {100, 200}, {0, 0}},
      {1, TouchPhase::Moved, {130, 180}, {30, -20}},
      {1, TouchPhase::Stationary, {130, 180}, {0, 0}},
      {1, TouchPhase::Ended, {130, 180}, {0, 0}},
      {0, TouchPhase::Canceled, {0, 0}, {0, 0}},
  };
  for (size_t f = 0; f < std::size(frames); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ctx.Step();
    ASSERT_EQ(Input::TouchCount(), frames[f].count);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, frames[f].phase);
    EXPECT_EQ(t.position, frames[f].position);
    EXPECT_EQ(t.deltaPosition, frames[f].delta);
    // The id is checked only while a finger is reported; the empty last frame promises nothing
    // about it.
    if (frames[f].count) {
      EXPECT_EQ(t.fingerId, 7);
    }
  }
}

// A player that keeps adding steps as it goes (the autoplay's finger) outlives many
// batches of fed steps: each step still arrives on its frame, in order.
TEST_F(InputTest, StepsAddedWhilePlayingArriveOnTheirFramesPastManyThousands) {
  // Playback starts with an empty script, so every step here is added to one that is already
  // running.
  script.Start();
  script.PressFinger(0, 7, {0, 100});
  constexpr int kFrames = 5000;
  for (int f = 1; f <= kFrames; ++f) {
    // The script is kept one frame ahead of playback: the move for frame f is added just before
    // the step that plays frame f - 1. The x coordinate equals the frame number, so the position
    // read back is f - 1; with f = 1 that is the press at x = 0. A lost, late or reordered step
    // shows up as a wrong x.
    script.MoveFinger(f, 7, {static_cast<float>(f), 100});
    ctx.Step();
    // Assertions stop the loop at the first bad frame instead of reporting thousands of follow-on
    // failures.
    ASSERT_EQ(Input::TouchCount(), 1) << "frame " << f;
    ASSERT_EQ(Input::GetTouch(0).position.x, static_cast<float>(f - 1)) << "frame " << f;
  }
}

TEST_F(InputTest, MousePressedAndReleasedHoldForTheirFrameOnly) {
  script.PressMouse(0, {10, 20}).MoveMouse(1, {15, 25}).ReleaseMouse(2, {15, 25}).Start();
  struct Expect {
    bool held, down, up;
  };
  // Down and up each hold for a single frame, while held spans press to release. On the release
  // frame the button already reads as not held, so up and held do not overlap.
  const Expect frames[] = {
      {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
  for (size_t f = 0; f < std::size(frames); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ctx.Step();
    EXPECT_EQ(Input::GetMouseButton(0), frames[f].held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), frames[f].down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), frames[f].up);
    EXPECT_FALSE(Input::GetMouseButton(1));
  }
  // The position outlives the release: a frame after the button went up it still reads the last
  // point. The mouse on its own does not show up as a touch either.
  EXPECT_EQ(Input::MousePosition(), Vec2(15, 25));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesAreBothSeen) {
  // A quick tap: both events arrive before one frame; the release waits for the next.
  Input::FeedMouseButton(true, {5, 5});
  Input::FeedMouseButton(false, {5, 5});
  Input::FeedTouch(3, TouchPhase::Began, {8, 8});
  Input::FeedTouch(3, TouchPhase::Ended, {8, 8});
  // Only the first half of each pair may show here. If both were applied at once, the press would
  // be gone before a control could see it.
  ctx.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Nothing new is fed; the releases seen now are the ones held back from the previous frame.
  ctx.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  ctx.Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, LosingFocusCancelsFingersAndLiftsTheMouse) {
  script.PressFinger(0, 1, {50, 50}).PressMouse(0, {50, 50}).Start();
  ctx.Step(2);
  // The script has no release steps, so the cancel alone has to end both. Each still gets one
  // closing frame, Canceled for the finger and up for the mouse, so that controls can let go
  // before the pointers vanish.
  Input::FeedCancelAll();
  ctx.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ctx.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// The window may deliver a click both as the mouse and as a synthetic finger, in either
// order and even a frame apart: the controls see one pointer.
TEST_F(InputTest, MouseAndItsSyntheticTouchCountAsOneAction) {
  // In the third order a whole frame passes between the touch and its mouse press, so the two have
  // to be matched across frames and not just within one batch of events.
  enum Order { MouseFirst, TouchFirst, TouchAFrameEarlier };
  for (Order order : {MouseFirst, TouchFirst, TouchAFrameEarlier}) {
    SCOPED_TRACE("order " + std::to_string(order));
    // Each order starts from empty input, so a pointer left by the round before cannot be counted
    // in this one.
    Input::Reset();
    const Vec2 p{300, 900};
    if (order == MouseFirst) Input::FeedMouseButton(true, p);
    Input::FeedTouch(42, TouchPhase::Began, p);
    if (order == TouchAFrameEarlier) ctx.Step();
    if (order != MouseFirst) Input::FeedMouseButton(true, p);
    ctx.Step();
    // Only the merged pointer list folds the two together; the touch count and the mouse button
    // still report each source by itself.
    EXPECT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::FeedTouch(42, TouchPhase::Ended, p);
    Input::FeedMouseButton(false, p);
    ctx.Step();
    // Asserted rather than expected because the next line indexes the list.
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].phase, TouchPhase::Ended);
    ctx.Step();
    EXPECT_TRUE(Input::Pointers().empty());
  }
}

// ---- the drag control ----

std::string DragScene(float deadZone, float sensitivity, Vec2 areaMin = {0, 0}) {
  // The numbers are pasted in through to_string, which keeps six decimals, so 0.2 becomes
  // 0.200000. The area's corner is a fraction of the screen, 0.5 being the middle, and the
  // object's name is the one the tests look up.
  return R"({"objects": [{"name": "Steer", "components": [{"type": "AxisDragControl",
    "_deadZone": )" +
         std::to_string(deadZone) + R"(, "_sensitivity": )" + std::to_string(sensitivity) +
         R"(, "_areaMin": [)" + std::to_string(areaMin.x) + ", " + std::to_string(areaMin.y) +
         "]}]}]}";
}

// On the 1080-wide screen a quarter width is 270 pixels.
struct DragCase {
  // Becomes part of the test's name, so it must be unique within the suite and hold only letters,
  // digits and underscores.
  const char* name;
  // Positive pixels drag to the right, negative to the left.
  float deadZone, sensitivity, dragPixels, expected;
};
// Lets GoogleTest print a case by its name instead of dumping its bytes. It is found through the
// argument's type, so it has to stay in the same namespace as DragCase.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragControlTest : public InputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragControlTest, DragSetsTheAxisAndReleaseClearsIt) {
  const DragCase& c = GetParam();
  ctx.Load(DragScene(c.deadZone, c.sensitivity));
  const Vec2 start{540, 1200};
  // The drag also goes 40 pixels down, which must not change the horizontal axis.
  script.PressFinger(0, 1, start)
      .MoveFinger(1, 1, start + Vec2(c.dragPixels, -40))
      .ReleaseFinger(3, 1, start + Vec2(c.dragPixels, -40))
      .Start();
  ctx.Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // no drag yet on the press frame
  // Plays the move and then a frame without events, so the value is read while the finger rests:
  // the axis must hold, not fall back once movement stops.
  ctx.Step(2);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-5f);
  EXPECT_NEAR(ctx.Get<AxisDragControl>("Steer")->Value(), c.expected, 1e-5f);
  ctx.Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

// Expected values are the drag over 270, times the sensitivity, clamped to -1..1. 700 / 270 is
// about 2.59 and clamps to 1; 67.5 / 270 = 0.25, doubled to 0.5. With a dead zone of 0.2, 50 / 270
// is about 0.19 and reads 0, while the rest is stretched over the full range: 162 / 270 = 0.6, and
// (0.6 - 0.2) / (1 - 0.2) = 0.5, so there is no jump at the zone's edge.
INSTANTIATE_TEST_SUITE_P(Drags, DragControlTest,
                         ::testing::Values(DragCase{"QuarterWidthRight", 0, 1, 270, 1.0f},
                                           DragCase{"HalfOfItLeft", 0, 1, -135, -0.5f},
                                           DragCase{"FarRightClamps", 0, 1, 700, 1.0f},
                                           DragCase{"FarLeftClamps", 0, 1, -700, -1.0f},
                                           DragCase{"InsideDeadZone", 0.2f, 1, 50, 0.0f},
                                           DragCase{"PastDeadZoneRescaled", 0.2f, 1, -162, -0.5f},
                                           DragCase{"SensitivityDoubles", 0, 2, 67.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, DragStartingOutsideTheAreaIsIgnored) {
  ctx.Load(DragScene(0, 1, {0.5f, 0}));  // right half of the screen only
  // Both points lie left of x = 540. The 300 pixel drag would give a full 1.0 if the control took
  // it, so a zero axis shows the press was refused.
  script.PressFinger(0, 1, {100, 500}).MoveFinger(1, 1, {400, 500}).Start();
  ctx.Step(2);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(ctx.Get<AxisDragControl>("Steer")->IsPressed());
}

TEST_F(InputTest, MouseDragSteersLikeAFinger) {
  ctx.Load(DragScene(0, 1));
  script.DragMouse(0, 4, {540, 900}, {675, 900}).Start();
  // Plays frames 0 to 3 of a drag that ends on frame 4, so the mouse is at 3/4 of the way: 101.25
  // pixels, and 101.25 / 270 = 0.375. The next step plays the release.
  ctx.Step(4);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.375f, 1e-5f);  // 3/4 of the 135 px drag
  ctx.Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, DisablingTheControlDropsItsAxis) {
  ctx.Load(DragScene(0, 1));
  script.PressFinger(0, 1, {540, 900}).MoveFinger(1, 1, {810, 900}).Start();
  ctx.Step(2);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  // The finger is still down and the script never lifts it, so only the disabling can bring the
  // axis back to zero.
  ctx.Get<AxisDragControl>("Steer")->SetEnabled(false);
  ctx.Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

// The steering area laid out by the interface: the right half of the canvas, with a
// button in its top-right corner that keeps its presses to itself.
TEST_F(InputTest, DragAreaFromItsRectTransformLeavesButtonsOnTopTheirPressesButNotPrompts) {
  // The scene below names this type, so it has to be registered before the load.
  Registry::Global().Component<TapRecorder>("TapRecorder");
  // On the 1080x1920 screen the steering area covers x from 540 up. The button's centre is the
  // top-right corner moved by (-150, -150), which is (930, 1770). The prompt spans y from 576 to
  // 960 over the same half. Both come after the steering object among the canvas's children and so
  // lie on top of it; the difference is that the prompt is a bare image with nothing to click.
  ctx.Load(R"({"objects": [{"name": "Events", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Steer", "components": [{"type": "RectTransform", "_anchorMin": [0.5, 0],
         "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}, {"type": "AxisDragControl"}]},
      {"name": "Pause", "components": [{"type": "RectTransform", "_anchorMin": [1, 1],
         "_anchorMax": [1, 1], "_anchoredPosition": [-150, -150], "_sizeDelta": [200, 200]},
         {"type": "Image"}, {"type": "TapRecorder"},
         {"type": "Button", "onClick": [{"target": "Canvas/Pause", "component": "TapRecorder",
                                         "method": "Tap"}]}]},
      {"name": "Prompt", "components": [{"type": "RectTransform", "_anchorMin": [0.5, 0.3],
         "_anchorMax": [1, 0.5], "_sizeDelta": [0, 0]}, {"type": "Image"}]}]}]})");
  ctx.Step();
  struct Case {
    const char* where;
    Vec2 press;
    float drag, expected;
    bool tapped;
  };
  // A drag of 135 pixels is half of 270, hence 0.5. The one on the button is only 54, so the
  // finger ends at x = 984, still within the button's 830 to 1030, and counts as a tap; had the
  // steering taken it, the axis would read 0.2.
  const Case cases[] = {{"inside", {700, 500}, 135, 0.5f, false},
                        {"on the button", {930, 1770}, 54, 0.0f, true},
                        {"on a prompt drawn over it", {700, 700}, 135, 0.5f, false},
                        {"left half", {200, 500}, 135, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The log is shared by the cases, so a tap from an earlier one would otherwise count here.
    SceneTestContext::Events().clear();
    // A new script for each case starts its frames at 0 again.
    ScriptedInput drag;
    drag.PressFinger(0, 1, c.press).MoveFinger(1, 1, c.press + Vec2(c.drag, 0));
    drag.ReleaseFinger(2, 1, c.press + Vec2(c.drag, 0)).Start();
    // Stops after the move, while the finger is down, because the release clears the axis.
    ctx.Step(2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-5f);
    // Plays the release, which is when the click arrives, and one more frame, so the next case
    // begins with no finger down.
    ctx.Step(2);
    EXPECT_EQ(!SceneTestContext::Events().empty(), c.tapped);
  }
}

// ---- the floating joystick ----

TEST_F(InputTest, JoystickAppearsUnderTheFingerAndPointsWhereItDrags) {
  ctx.Load(R"({"objects": [{"name": "Stick", "components": [{"type": "FloatingJoystick",
      "_background": "Stick/Base", "_horizontalAxis": "JoyX"}],
      "children": [{"name": "Base", "active": false, "components": [{"type": "RectTransform"}]}]}]})");
  auto* stick = ctx.Get<FloatingJoystick>("Stick");
  GameObject* base = ctx.Find("Stick/Base");
  const Vec2 down{400, 1000};  // radius: a tenth of 1080 = 108 px
  struct Expect {
    Vec2 finger, direction;
  };
  // Direction is the offset from the press point over the 108 pixel radius: 54 / 108 = 0.5 up, and
  // 216 / 108 = 2 down, cut to 1. The last move is (-54, -54), whose length of about 0.71 is
  // inside the circle, so it passes through unclamped.
  const Expect moves[] = {
      {{508, 1000}, {1, 0}},     // right, full
      {{400, 1054}, {0, 0.5f}},  // up the screen
      {{400, 784}, {0, -1}},     // far down: clamped to length 1
      {{346, 946}, {-0.5f, -0.5f}},
  };
  // The press is frame 0, the moves are frames 1 to 4 and the release is frame 5, matching the
  // single steps below one for one.
  script.PressFinger(0, 5, down);
  for (size_t i = 0; i < std::size(moves); ++i)
    script.MoveFinger(static_cast<int>(i) + 1, 5, moves[i].finger);
  script.ReleaseFinger(static_cast<int>(std::size(moves)) + 1, 5, moves[3].finger);
  script.Start();

  ctx.Step();
  EXPECT_TRUE(stick->IsPressed());
  EXPECT_TRUE(base->ActiveSelf());
  EXPECT_EQ(stick->Centre(), down);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  for (const auto& m : moves) {
    ctx.Step();
    EXPECT_NEAR(stick->Direction().x, m.direction.x, 1e-5f);
    EXPECT_NEAR(stick->Direction().y, m.direction.y, 1e-5f);
    // The limit is on the length of the vector, not on each axis, so a diagonal is no stronger
    // than a straight push.
    EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-6f);
    EXPECT_NEAR(Input::GetAxis("JoyX"), m.direction.x, 1e-5f);
  }
  ctx.Step();
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_FALSE(base->ActiveSelf());
}

// The drawn stick on a canvas: the base (anchored bottom-left, so its anchored position
// is not the screen point) at the press point with its rim at the full-deflection drag,
// the knob (the base's child) under the finger but never past the rim, both hidden
// before and after. Screens of two shapes: the canvas scale differs from the width share.
struct StickScreen {
  const char* name;
  int width, height;
};

class JoystickVisualsTest : public InputTest, public ::testing::WithParamInterface<StickScreen> {
 protected:
  // The screen size is static and outlives the test, so the size the other tests count on is put
  // back.
  ~JoystickVisualsTest() override { Canvas::SetScreenSize(1080, 1920); }
};

TEST_P(JoystickVisualsTest, BaseAndKnobFollowThePressAndHideOnRelease) {
  const StickScreen s = GetParam();
  // Set before the load so that the scene is laid out for this screen from the start.
  Canvas::SetScreenSize(s.width, s.height);
  // Base and Knob are active in the scene, unlike in the test above, so it is the control that has
  // to hide them. Base's 300 units are likewise only a starting size that the control replaces to
  // fit its radius.
  ctx.Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Stick", "components": [
         {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
         {"type": "FloatingJoystick", "_radius": 0.16, "_deadZone": 0.08,
          "_background": "UI/Stick/Base", "_handle": "UI/Stick/Base/Knob"}],
       "children": [{"name": "Base", "components": [{"type": "RectTransform",
           "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_sizeDelta": [300, 300]}],
         "children": [{"name": "Knob", "components": [{"type": "RectTransform",
           "_sizeDelta": [120, 120]}]}]}]}]}]})");
  auto* stick = ctx.Get<FloatingJoystick>("UI/Stick");
  auto* base = ctx.Get<RectTransform>("UI/Stick/Base");
  auto* knob = ctx.Get<RectTransform>("UI/Stick/Base/Knob");
  // The radius is a share of the width alone: 86.4 pixels on the 540 screen and 230.4 on the 1440
  // one.
  const float r = 0.16f * static_cast<float>(s.width);
  const Vec2 down{0.3f * static_cast<float>(s.width), 0.4f * static_cast<float>(s.height)};
  struct Move {
    const char* what;
    Vec2 finger, knob;
  };
  // Inside the dead zone the knob still follows the finger, even though the drag is too small to
  // steer. The last finger offset (-3r, -4r) has length 5r and is scaled back to r, giving (-0.6r,
  // -0.8r): the direction is kept and only the length is cut.
  const Move moves[] = {
      {"inside the dead zone", down + Vec2(0.05f * r, 0), down + Vec2(0.05f * r, 0)},
      {"half way up", down + Vec2(0, 0.5f * r), down + Vec2(0, 0.5f * r)},
      {"far down-left: held at the rim", down + Vec2(-3 * r, -4 * r),
       down + Vec2(-0.6f * r, -0.8f * r)},
  };
  // The press waits for frame 1, so that frame 0 can show both parts hidden before any touch.
  script.PressFinger(1, 5, down);
  for (size_t i = 0; i < std::size(moves); ++i)
    script.MoveFinger(static_cast<int>(i) + 2, 5, moves[i].finger);
  script.ReleaseFinger(static_cast<int>(std::size(moves)) + 2, 5, moves[2].finger);
  script.Start();

  ctx.Step();
  EXPECT_FALSE(base->gameObject()->ActiveSelf());
  EXPECT_FALSE(knob->gameObject()->ActiveSelf());
  ctx.Step();
  ASSERT_TRUE(stick->IsPressed());
  EXPECT_TRUE(base->gameObject()->ActiveInHierarchy());
  EXPECT_TRUE(knob->gameObject()->ActiveInHierarchy());
  // Positions pass through the canvas scale and back, so they are compared to within a hundredth
  // of a pixel.
  const auto near = [](Vec2 a, Vec2 b) { return glm::length(a - b) < 0.01f; };
  EXPECT_PRED2(near, base->ScreenPosition(), down);
  EXPECT_PRED2(near, knob->ScreenPosition(), down);
  EXPECT_PRED2(near, base->ScreenRectangle().Size(), Vec2(2 * r));
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    ctx.Step();
    // The base stays at the press point even when the finger goes far past the rim; it does not
    // trail after it.
    EXPECT_PRED2(near, base->ScreenPosition(), down);
    EXPECT_PRED2(near, knob->ScreenPosition(), m.knob);
    EXPECT_PRED2(near, stick->KnobPosition(), m.knob);
  }
  // At the rim the dead zone takes nothing off, so the axis is the plain -0.6 of the clamped
  // direction.
  EXPECT_NEAR(stick->Horizontal(), -0.6f, 1e-5f);  // the axes as before
  ctx.Step();
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_FALSE(base->gameObject()->ActiveSelf());
  EXPECT_FALSE(knob->gameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, JoystickVisualsTest,
                         ::testing::Values(StickScreen{"Portrait540x960", 540, 960},
                                           StickScreen{"Wide1440x1920", 1440, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, SecondFingerDoesNotStealTheJoystick) {
  ctx.Load(R"({"objects": [{"name": "Stick", "components": [{"type": "FloatingJoystick"}]}]})");
  auto* stick = ctx.Get<FloatingJoystick>("Stick");
  script.PressFinger(0, 1, {200, 200})
      .MoveFinger(1, 1, {308, 200})
      .PressFinger(2, 2, {900, 1500})
      .MoveFinger(3, 2, {900, 1000})
      .Start();
  // Plays all four frames. Finger 1 gets no event after frame 1 but still holds the stick 108
  // pixels right, a full 1.0. Had finger 2 taken over, the centre would be (900, 1500) and the
  // vertical axis -1.
  ctx.Step(4);
  EXPECT_EQ(stick->Centre(), Vec2(200, 200));
  EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-5f);
}

TEST_F(InputTest, AxesSetFromCodeAreClampedAndUnknownAxesReadZero) {
  // An axis needs no declaration: setting it by name is enough. Reading a name nobody has set
  // gives 0 rather than an error, so a misspelt axis name stays silent.
  Input::SetAxis("Throttle", 3.0f);
  EXPECT_EQ(Input::GetAxis("Throttle"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Nothing"), 0.0f);
}

}  // namespace
