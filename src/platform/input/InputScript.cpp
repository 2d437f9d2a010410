/*
 * Turns input scripts into checked event lists and back into text, and converts between canvas and
 * screen pixels. Load reads the file and hands its text to Parse, which checks each line alone
 * through ParseLine and then against the lines before it. Schedule queues the resulting events on
 * a ScriptedInput, and FormatLine writes one event in the form Parse accepts. The sign of an
 * event's frame tells throughout which clock times it: 0 or more means a frame, the default -1
 * means seconds. A failed read leaves the event list empty, so half a script is never replayed.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/input/ScriptedInput.h"
#include "platform/persist/PlainFile.h"
#include "platform/ui/Canvas.h"

namespace InputScript {
namespace {

const char* PointerName(ScriptPointer p) {
  switch (p) {
    case ScriptPointer::Down:
      return "down";
    case ScriptPointer::Move:
      return "move";
    case ScriptPointer::Up:
      return "up";
    case ScriptPointer::Cancel:
      return "cancel";
  }
  // Reached only by a value outside the enum, since the cases above cover every enumerator.
  return "down";
}

// Integers and fractions both count as numbers, so 540 and 540.0 read alike; a quoted "540" is
// refused.
bool ReadNumber(const nlohmann::json& line, const char* key, double& value, std::string& error) {
  const auto it = line.find(key);
  if (it == line.end()) {
    error = std::string("missing \"") + key + "\"";
    return false;
  }
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" must be a number";
    return false;
  }
  value = it->get<double>();
  if (!std::isfinite(value)) {
    error = std::string("\"") + key + "\" must be a finite number";
    return false;
  }
  return true;
}

// One line into `event`; false with `error` saying what is wrong.
bool ParseLine(const std::string& text, InputScriptEvent& event, std::string& error) {
  nlohmann::json line;
  try {
    line = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    // The base exception type also covers a number too large for a double, such as 1e999, which
    // the library reports as out of range and not as a parse error.
    error = "not JSON";
    return false;
  }
  if (!line.is_object()) {
    error =
        "expected a JSON object such as {\"t\": 1.5, \"pointer\": \"down\", \"x\": 540, \"y\": "
        "1500}";
    return false;
  }
  if (line.contains("frame")) {
    double frame = 0;
    if (line.contains("t")) {
      error = "\"t\" and \"frame\" together: an event is timed by one of them";
      return false;
    }
    if (!ReadNumber(line, "frame", frame, error)) return false;
    // Read as a double so that 2.5 is refused (its floor is 2) instead of being cut short. The
    // upper bound fits a 32-bit int, which keeps the cast below exact.
    if (frame < 0 || frame > 1e9 || frame != std::floor(frame)) {
      error = "\"frame\" must be a whole number from 0 to 1000000000";
      return false;
    }
    event.frame = static_cast<int>(frame);
  } else {
    if (!ReadNumber(line, "t", event.time, error)) return false;
    if (event.time < 0) {
      error = "\"t\" must not be negative";
      return false;
    }
  }
  const auto kind = line.find("pointer");
  if (kind == line.end()) {
    error = "missing \"pointer\"";
    return false;
  }
  if (!kind->is_string()) {
    error = "\"pointer\" must be a string";
    return false;
  }
  const std::string name = kind->get<std::string>();
  if (name == "down")
    event.pointer = ScriptPointer::Down;
  else if (name == "move")
    event.pointer = ScriptPointer::Move;
  else if (name == "up")
    event.pointer = ScriptPointer::Up;
  else if (name == "cancel")
    event.pointer = ScriptPointer::Cancel;
  else {
    error = "unknown pointer \"" + name + "\": expected down, move, up or cancel";
    return false;
  }
  if (!ReadNumber(line, "x", event.position.x, error) ||
      !ReadNumber(line, "y", event.position.y, error))
    return false;
  // Far beyond any screen: a typo, and a size no pixel arithmetic should meet.
  constexpr double kFar = 100000;
  if (std::fabs(event.position.x) > kFar || std::fabs(event.position.y) > kFar) {
    error = "\"x\" and \"y\" must lie within 100000 pixels of the canvas origin";
    return false;
  }
  return true;
}

}  // namespace

bool Parse(const std::string& text, const std::string& name, std::vector<InputScriptEvent>& events,
           std::string& error) {
  events.clear();
  std::istringstream in(text);
  std::string line;
  // Blank lines count too, so the number in an error matches the line an editor shows.
  int number = 0;
  bool down = false;
  // Captures `number` by reference, so the message names the line being read at the moment of
  // failure.
  const auto fail = [&](const std::string& what) {
    error = name + ":" + std::to_string(number) + ": " + what;
    events.clear();
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // getline strips only the newline; a file with Windows line ends would otherwise keep a
    // carriage return, and its blank lines would not pass as blank.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    InputScriptEvent e;
    std::string what;
    if (!ParseLine(line, e, what)) return fail(what);
    // Frames and times are two clocks: each keeps its own order.
    const InputScriptEvent* previous = nullptr;
    // Searches backwards for the latest event on the same clock. After frame 5 and then t 1.0, a
    // frame 3 is still compared with frame 5 and refused. Equal frames or times pass.
    for (auto it = events.rbegin(); it != events.rend() && !previous; ++it)
      if ((it->frame >= 0) == (e.frame >= 0)) previous = &*it;
    if (previous && e.frame >= 0 && e.frame < previous->frame) {
      std::ostringstream msg;
      msg << "frame " << e.frame << " is before the previous event's " << previous->frame;
      return fail(msg.str());
    }
    if (previous && e.frame < 0 && e.time < previous->time) {
      std::ostringstream msg;
      msg << "time " << e.time << " is before the previous event's " << previous->time;
      return fail(msg.str());
    }
    // Unlike the order check, this follows the lines as written, across both clocks: a "down"
    // given by frame can be followed by an "up" given by time.
    if (e.pointer == ScriptPointer::Down && down) return fail("\"down\" while the pointer is down");
    if (e.pointer != ScriptPointer::Down && !down)
      return fail(std::string("\"") + PointerName(e.pointer) + "\" while the pointer is up");
    down = e.pointer == ScriptPointer::Down || e.pointer == ScriptPointer::Move;
    events.push_back(e);
  }
  return true;
}

bool Load(const std::string& path, std::vector<InputScriptEvent>& events, std::string& error) {
  // A named pipe or a device would keep the game from ever starting: a script is a
  // plain file of bounded size.
  std::string text;
  try {
    text = PlainFile::ReadNamed(path, path, PlainFile::MaxScriptBytes);
  } catch (const ContentError& e) {
    // The reason, without the name it starts with.
    const std::string why = std::string(e.what()).substr(path.size() + 2);
    // Only ContentError becomes a false return; other exceptions pass through to the caller.
    error = path + ": cannot read the input script: " + why;
    events.clear();
    return false;
  }
  return Parse(text, path, events, error);
}

// The ordered JSON type keeps the keys as inserted, time first, where the plain one would sort
// them by name.
std::string FormatLine(const InputScriptEvent& e) {
  nlohmann::ordered_json line;
  if (e.frame >= 0) {
    line["frame"] = e.frame;
  } else {
    line["t"] = e.time;
  }
  line["pointer"] = PointerName(e.pointer);
  line["x"] = e.position.x;
  line["y"] = e.position.y;
  return line.dump();
}

namespace {
// The smaller ratio lets the whole canvas fit. A 540x1200 screen gives 0.5 across and 0.625 down,
// so the scale is 0.5.
double Scale(glm::vec2 screen) {
  return std::min(screen.x / kCanvasWidth, screen.y / kCanvasHeight);
}
}  // namespace

// In double precision, so a recorded whole-pixel position comes back as the same pixel.
glm::vec2 ScreenFromCanvas(glm::dvec2 canvas) {
  const double k = Scale(Canvas::ScreenSize());
  // Subtracting from the height turns y from down to up. On a 540x1200 screen, canvas (540, 1500)
  // becomes x = 270 and y = 1200 - 750 = 450.
  return {static_cast<float>(canvas.x * k),
          static_cast<float>(static_cast<double>(Canvas::ScreenHeight()) - canvas.y * k)};
}

glm::dvec2 CanvasFromScreen(glm::vec2 screen) {
  return CanvasFromScreen(screen, Canvas::ScreenSize());
}

glm::dvec2 CanvasFromScreen(glm::vec2 screen, glm::vec2 screenSize) {
  const double k = Scale(screenSize);
  // Written as a negation so that a not-a-number scale is caught along with zero and negative
  // ones, before the divisions below.
  if (!(k > 0)) return {0.0, 0.0};
  return {screen.x / k, (static_cast<double>(screenSize.y) - screen.y) / k};
}

// Only queues steps; nothing is fed until the device is started. Events that share a frame or a
// time keep their script order, because the device inserts each new step after its equals.
void Schedule(const std::vector<InputScriptEvent>& events, ScriptedInput& device,
              int64_t fingerId) {
  // Applies to every step on the device, not just these, so steps added elsewhere must use canvas
  // positions too.
  device.SetCanvasPositions(true);
  for (const InputScriptEvent& e : events) {
    if (e.frame >= 0) {
      // Frame steps store floats, while timed steps keep the doubles. Whole pixels within the
      // range Parse allows are exact in either.
      const Vec2 at(static_cast<float>(e.position.x), static_cast<float>(e.position.y));
      switch (e.pointer) {
        case ScriptPointer::Down:
          device.PressFinger(e.frame, fingerId, at);
          break;
        case ScriptPointer::Move:
          device.MoveFinger(e.frame, fingerId, at);
          break;
        case ScriptPointer::Up:
          device.ReleaseFinger(e.frame, fingerId, at);
          break;
        case ScriptPointer::Cancel:
          device.CancelFinger(e.frame, fingerId, at);
          break;
      }
      continue;
    }
    switch (e.pointer) {
      case ScriptPointer::Down:
        device.PressFingerAtTime(e.time, fingerId, e.position);
        break;
      case ScriptPointer::Move:
        device.MoveFingerAtTime(e.time, fingerId, e.position);
        break;
      case ScriptPointer::Up:
        device.ReleaseFingerAtTime(e.time, fingerId, e.position);
        break;
      case ScriptPointer::Cancel:
        device.CancelFingerAtTime(e.time, fingerId, e.position);
        break;
    }
  }
}

}  // namespace InputScript
