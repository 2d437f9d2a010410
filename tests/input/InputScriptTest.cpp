// Input scripts: the parser's verdict on good and bad lines, the written format read back,
// and a script's finger fed by game time on the canvas whatever the screen size.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "support/SceneTestContext.h"

namespace {

// The tests here follow an input script from text to touches: InputScript turns lines into events
// and events back into lines, and ScriptedInput plays presses, moves and releases into Input while
// ctx steps frames. The parser tests are a table, one ParseCase per script, all run through one
// test body. The feed tests queue their steps, call Start, then step frame by frame and compare
// the phase of touch 0 with an expected list. Input, Canvas and Time hold static state shared by
// all tests, so whatever a test changes there has to be put back.
struct ParseCase {
  const char* name;
  std::string text;
  std::string error;  // "" when the script is good
  size_t events = 0;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; a failure then shows the case's name.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

const std::string kDown = R"({"t": 1, "pointer": "down", "x": 540, "y": 1500})"
                          "\n";

class InputScriptParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(InputScriptParseTest, AcceptsGoodScriptsAndNamesTheLineOfABadOne) {
  const ParseCase& c = GetParam();
  std::vector<InputScriptEvent> events;
  std::string error;
  // The text comes from memory; "s.jsonl" is just the label that error messages start with.
  const bool ok = InputScript::Parse(c.text, "s.jsonl", events, error);
  if (c.error.empty()) {
    EXPECT_TRUE(ok) << error;
    EXPECT_EQ(events.size(), c.events);
  } else {
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, c.error);
    // A bad line discards the good ones before it too: TimeGoesBack has a valid first line and
    // still must give no events.
    EXPECT_TRUE(events.empty());
  }
}

// The names become test names, so they must be unique and free of spaces and punctuation.
// DragWithBlankLinesAndCrLf holds five lines, two of them blank, and gives 3 events: equal times,
// an unknown key and a last line without a newline are all accepted. BinaryGarbage passes its
// length of 4 because a plain C string would end at the zero byte. FramesBesideTimes shows that
// the two clocks share one pointer state: a timed "down" is followed by a "move" and an "up" timed
// by frame.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptParseTest,
    ::testing::Values(
        ParseCase{"Empty", "", "", 0},
        ParseCase{"DragWithBlankLinesAndCrLf",
                  kDown + "\r\n  \n" + R"({"t": 1, "pointer": "move", "x": 300.5, "y": 1500})" +
                      "\r\n" + R"({"t": 2.25, "pointer": "up", "x": 300, "y": 1500, "note": 1})",
                  "", 3},
        ParseCase{"CancelLiftsThePointer",
                  kDown +
                      R"({"t": 2, "pointer": "cancel", "x": 0, "y": 0})"
                      "\n" +
                      R"({"t": 3, "pointer": "down", "x": 0, "y": 0})",
                  "", 3},
        ParseCase{"EndsHeldDown", kDown, "", 1},
        ParseCase{"NotJson", kDown + "{\"t\": 1, pointer}\n", "s.jsonl:2: not JSON"},
        ParseCase{"NotAnObject", "[1, 2]\n",
                  "s.jsonl:1: expected a JSON object such as {\"t\": 1.5, \"pointer\": \"down\", "
                  "\"x\": 540, \"y\": 1500}"},
        ParseCase{"MissingTime", R"({"pointer": "down", "x": 1, "y": 2})",
                  "s.jsonl:1: missing \"t\""},
        ParseCase{"TimeAsText", R"({"t": "1", "pointer": "down", "x": 1, "y": 2})",
                  "s.jsonl:1: \"t\" must be a number"},
        ParseCase{"NegativeTime", R"({"t": -1, "pointer": "down", "x": 1, "y": 2})",
                  "s.jsonl:1: \"t\" must not be negative"},
        ParseCase{"HugeNumber", R"({"t": 1e999, "pointer": "down", "x": 1, "y": 2})",
                  "s.jsonl:1: not JSON"},
        ParseCase{"MissingPointer", R"({"t": 1, "x": 1, "y": 2})",
                  "s.jsonl:1: missing \"pointer\""},
        ParseCase{"PointerAsNumber", R"({"t": 1, "pointer": 3, "x": 1, "y": 2})",
                  "s.jsonl:1: \"pointer\" must be a string"},
        ParseCase{"UnknownPointer", R"({"t": 1, "pointer": "tap", "x": 1, "y": 2})",
                  "s.jsonl:1: unknown pointer \"tap\": expected down, move, up or cancel"},
        ParseCase{"MissingY", R"({"t": 1, "pointer": "down", "x": 1})", "s.jsonl:1: missing \"y\""},
        ParseCase{"XAsNull", R"({"t": 1, "pointer": "down", "x": null, "y": 2})",
                  "s.jsonl:1: \"x\" must be a number"},
        ParseCase{"FarOffTheScreen", R"({"t": 1, "pointer": "down", "x": 1, "y": -1e12})",
                  "s.jsonl:1: \"x\" and \"y\" must lie within 100000 pixels of the canvas origin"},
        ParseCase{"TimeGoesBack", kDown + R"({"t": 0.5, "pointer": "up", "x": 1, "y": 2})",
                  "s.jsonl:2: time 0.5 is before the previous event's 1"},
        ParseCase{"MoveBeforeDown", R"({"t": 1, "pointer": "move", "x": 1, "y": 2})",
                  "s.jsonl:1: \"move\" while the pointer is up"},
        ParseCase{"DownTwice", kDown + kDown, "s.jsonl:2: \"down\" while the pointer is down"},
        ParseCase{"BinaryGarbage", std::string("\x01\xff\xfe\0", 4), "s.jsonl:1: not JSON"},
        // Frames and times are separate clocks, each in its own order.
        ParseCase{"FramesBesideTimes",
                  kDown +
                      R"({"frame": 0, "pointer": "move", "x": 1, "y": 2})"
                      "\n" +
                      R"({"frame": 9, "pointer": "up", "x": 1, "y": 2})",
                  "", 3},
        ParseCase{"FrameGoesBack",
                  R"({"frame": 5, "pointer": "down", "x": 1, "y": 2})"
                  "\n" +
                      std::string(R"({"frame": 4, "pointer": "up", "x": 1, "y": 2})"),
                  "s.jsonl:2: frame 4 is before the previous event's 5"},
        ParseCase{"FrameAndTime", R"({"t": 1, "frame": 2, "pointer": "down", "x": 1, "y": 2})",
                  "s.jsonl:1: \"t\" and \"frame\" together: an event is timed by one of them"},
        ParseCase{"HalfAFrame", R"({"frame": 2.5, "pointer": "down", "x": 1, "y": 2})",
                  "s.jsonl:1: \"frame\" must be a whole number from 0 to 1000000000"},
        ParseCase{"NegativeFrame", R"({"frame": -1, "pointer": "down", "x": 1, "y": 2})",
                  "s.jsonl:1: \"frame\" must be a whole number from 0 to 1000000000"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(InputScriptFileTest, AnUnreadableFileIsNamed) {
  std::vector<InputScriptEvent> events;
  std::string error;
  EXPECT_FALSE(InputScript::Load("/nonexistent/s.jsonl", events, error));
  // The part in brackets is the operating system's own text for a missing file, so this match
  // depends on the platform's wording.
  EXPECT_EQ(error,
            "/nonexistent/s.jsonl: cannot read the input script: cannot open the file (No such "
            "file or directory)");
  EXPECT_FALSE(InputScript::Load("/", events, error));
  EXPECT_EQ(error, "/: cannot read the input script: is a directory, not a file");
  // A named pipe or a device would keep the game from starting: refused unread.
  EXPECT_FALSE(InputScript::Load("/dev/zero", events, error));
  EXPECT_EQ(error, "/dev/zero: cannot read the input script: not a regular file");
}

// The values are chosen to expose lost digits: 0.1 + 0.2 is not the double 0.3, 1919.999999 turns
// into 1920 at six significant digits, and 1e-9 turns into 0 at six decimals.
TEST(InputScriptFileTest, WrittenLinesReadBackAsTheSameValues) {
  // The list must itself be a valid script, as Parse checks the order: times never fall (12.5
  // twice is allowed) and each "down" comes after the pointer was lifted.
  const InputScriptEvent written[] = {
      {0.0, ScriptPointer::Down, {540.0, 1500.0}},
      {1.0 / 3.0, ScriptPointer::Move, {0.1 + 0.2, 1919.999999}},
      {12.5, ScriptPointer::Up, {1e-9, 1080.0 / 7.0}},
      {12.5, ScriptPointer::Down, {3, 4}},
      {99.25, ScriptPointer::Cancel, {5, 6}},
  };
  std::string text;
  for (const auto& e : written) text += InputScript::FormatLine(e) + "\n";
  std::vector<InputScriptEvent> read;
  std::string error;
  ASSERT_TRUE(InputScript::Parse(text, "w", read, error)) << error << "\n" << text;
  // Stops the test on a wrong count, so the loop below can't index past the end of `written`.
  ASSERT_EQ(read.size(), std::size(written));
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    // Exact equality on purpose: a tolerance would hide a format that drops digits.
    EXPECT_EQ(read[i].time, written[i].time);
    EXPECT_EQ(read[i].pointer, written[i].pointer);
    EXPECT_EQ(read[i].position, written[i].position);
  }
}

TEST(InputScriptFileTest, AFrameLineReadsBackAsTheSameFrame) {
  InputScriptEvent e;
  // Setting a frame has to make FormatLine write "frame" and leave out "t", since Parse refuses a
  // line with both.
  e.frame = 1234;
  e.position = {540, 1500};
  std::vector<InputScriptEvent> read;
  std::string error;
  ASSERT_TRUE(InputScript::Parse(InputScript::FormatLine(e), "w", read, error)) << error;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].frame, 1234);
  EXPECT_EQ(read[0].position, e.position);
}

// The script's finger, fed through the runtime.
class InputScriptFeedTest : public ::testing::Test {
 protected:
  InputScriptFeedTest() { Input::Reset(); }
  ~InputScriptFeedTest() override {
    Input::Reset();
    // The last test of this fixture changes the static screen size, which would otherwise carry
    // over to later tests in the same process.
    Canvas::SetScreenSize(1080, 1920);
  }
  SceneTestContext ctx;
  ScriptedInput script;
};

// The move at 0.3 falls between two frames and waits for the one beginning at 0.5, while the press
// at 0.25 and the release at 0.75 are fed on the frames beginning at exactly those times. A
// quarter second is exact in binary, so these equalities don't suffer from rounding.
TEST_F(InputScriptFeedTest, StepsFeedOnTheFirstFrameBeginningAtTheirTime) {
  // Frames of 0.25 s begin at 0, 0.25, 0.5, ...
  script.PressFingerAtTime(0.25, 3, {10, 10})
      .MoveFingerAtTime(0.3, 3, {20, 10})
      .ReleaseFingerAtTime(0.75, 3, {20, 10})
      .Start();
  // No touch (read as Canceled) before the press and after the release.
  const TouchPhase frames[] = {TouchPhase::Canceled, TouchPhase::Began, TouchPhase::Moved,
                               TouchPhase::Ended, TouchPhase::Canceled};
  for (size_t f = 0; f < std::size(frames); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ctx.Step(1, 0.25f);
    EXPECT_EQ(Input::GetTouch(0).phase, frames[f]);
  }
  EXPECT_TRUE(script.Finished());
}

// A player's hand goes on while a card pauses the game: the script runs on the real clock.
TEST_F(InputScriptFeedTest, StepsFeedOnTheRealClockWhileTheGameIsPaused) {
  Time::SetTimeScale(0.0f);
  script.PressFingerAtTime(0.25, 3, {10, 10}).ReleaseFingerAtTime(0.5, 3, {10, 10}).Start();
  const TouchPhase frames[] = {TouchPhase::Canceled, TouchPhase::Began, TouchPhase::Ended};
  for (size_t f = 0; f < std::size(frames); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ctx.Step(1, 0.25f);
    EXPECT_EQ(Input::GetTouch(0).phase, frames[f]);
  }
  // The script has moved on by 0.5 s while the game clock has not moved at all.
  EXPECT_EQ(Time::GameTime(), 0.0);
  // The fixture doesn't restore the time scale; the checks above are EXPECTs, which carry on after
  // a failure, so this line is still reached.
  Time::SetTimeScale(1.0f);
}

// While a pausing card stands the game clock, frame-timed steps still come one by one.
TEST_F(InputScriptFeedTest, FrameStepsFeedWhileTheGameClockStands) {
  std::vector<InputScriptEvent> events;
  std::string error;
  ASSERT_TRUE(InputScript::Parse(R"({"frame": 1, "pointer": "down", "x": 10, "y": 10})"
                                 "\n"
                                 R"({"frame": 3, "pointer": "up", "x": 10, "y": 10})",
                                 "s", events, error))
      << error;
  InputScript::Schedule(events, script, 3);
  script.Start();
  // Set after the ASSERT, which leaves the test on failure and would skip the restore at the end.
  Time::SetTimeScale(0);
  // Frames count from 0 at the first step after Start: down on frame 1, nothing new on frame 2
  // (Stationary), up on frame 3.
  const TouchPhase frames[] = {TouchPhase::Canceled, TouchPhase::Began, TouchPhase::Stationary,
                               TouchPhase::Ended, TouchPhase::Canceled};
  for (size_t f = 0; f < std::size(frames); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ctx.Step(1, 0.25f);
    EXPECT_EQ(Input::GetTouch(0).phase, frames[f]);
  }
  Time::SetTimeScale(1);
  EXPECT_TRUE(script.Finished());
}

TEST_F(InputScriptFeedTest, CanvasPositionsLandOnTheSameCanvasPointOnAnyScreen) {
  struct Screen {
    int width, height;
    Vec2 expected;  // screen pixels from the bottom-left for canvas (540, 1500)
  };
  // Canvas y runs down from the top, so 1500 of 1920 is 420 from the bottom. At 540x960 the scale
  // is 0.5, giving (270, 210). At 1000x960 the height allows 0.5 and the width about 0.93; the
  // smaller one counts, and x stays 270 because the canvas sits at the left edge, not centred.
  const Screen screens[] = {
      {1080, 1920, {540, 420}},
      {540, 960, {270, 210}},
      {1000, 960, {270, 210}},  // wider than the canvas: scaled to the height
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    // No round lifts its finger, so the input is cleared for the touch count below to be 1 each
    // time.
    Input::Reset();
    Canvas::SetScreenSize(s.width, s.height);
    ScriptedInput device;
    device.SetCanvasPositions(true);
    device.PressFingerAtTime(0, 1, {540, 1500}).Start();
    ctx.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, s.expected);
    // The way back must undo the scale and the flip: 270 / 0.5 = 540 and 1920 - 210 / 0.5 = 1500,
    // exact because the scales here are 1 and 0.5.
    const glm::dvec2 back = InputScript::CanvasFromScreen(Input::GetTouch(0).position);
    EXPECT_EQ(back, glm::dvec2(540, 1500));
    // The device is local to the round while ctx goes on stepping in the next one, so it is
    // stopped before it goes out of scope.
    device.Stop();
  }
}

}  // namespace
