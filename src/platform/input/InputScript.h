#pragma once
// Input scripts: one pointer event a line as JSON, such as
//   {"t": 12.5, "pointer": "down", "x": 540, "y": 1500}
// with "move", "up" and "cancel" after a "down". "t" is the real clock in seconds, which
// runs on while the game is paused (the event is fed on the first frame that begins at
// or after it); x and y are pixels of the 1080x1920 reference canvas from the top-left,
// as a touch screen reports them. An event may give {"frame": N} instead of "t": it is
// fed on the run's frame N (frames and times each keep their own order). The game
// replays them with --input and writes them with --record-input.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

class ScriptedInput;

enum class ScriptPointer { Down, Move, Up, Cancel };

struct InputScriptEvent {
  double time = 0;
  ScriptPointer pointer = ScriptPointer::Down;
  glm::dvec2 position{0.0};  ///< reference canvas pixels from the top-left
  /// Fed on this frame of the run (0 the first) instead of at `time`, when 0 or more. A
  /// pausing card stops the game clock, so only frames can time a tap while it is shown.
  int frame = -1;
};

namespace InputScript {

/// The reference canvas a script's positions are measured on.
constexpr double kCanvasWidth = 1080, kCanvasHeight = 1920;

/// Reads a whole script. False with `error` set to "NAME:LINE: what is wrong" (or
/// "NAME: ..." when the text cannot be read at all); blank lines are skipped.
bool Parse(const std::string& text, const std::string& name, std::vector<InputScriptEvent>& events,
           std::string& error);
/// Parse() on a file's contents; names the file in errors.
bool Load(const std::string& path, std::vector<InputScriptEvent>& events, std::string& error);
/// One event as a script line, without the newline; Parse reads back the same values.
std::string FormatLine(const InputScriptEvent& event);

/// Canvas pixels from the top-left to screen pixels from the bottom-left on the current
/// screen (the canvas scaled to fit, as the interface lays it out), and back.
glm::vec2 ScreenFromCanvas(glm::dvec2 canvas);
glm::dvec2 CanvasFromScreen(glm::vec2 screen);
/// CanvasFromScreen on a screen of `screenSize` pixels (not necessarily the current one).
glm::dvec2 CanvasFromScreen(glm::vec2 screen, glm::vec2 screenSize);

/// Schedules the events on `device` as one finger, in canvas positions.
void Schedule(const std::vector<InputScriptEvent>& events, ScriptedInput& device, int64_t fingerId);

}  // namespace InputScript
