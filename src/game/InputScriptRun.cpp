#include "game/InputScriptRun.h"

#include <cerrno>
#include <cstring>

#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/persist/PlainFile.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace {
// The finger a script plays as; far from the small ids touch screens hand out.
constexpr std::int64_t kScriptFinger = 7001;
InputScriptRun* s_recording = nullptr;
}  // namespace

InputScriptRun::InputScriptRun() = default;

InputScriptRun::~InputScriptRun() {
  if (s_recording == this) s_recording = nullptr;
  if (_record) std::fclose(_record);
}

int InputScriptRun::Prepare(const std::string& scriptPath, const std::string& recordPath,
                            bool headless) {
  if (!recordPath.empty() && headless) {
    std::fprintf(stderr,
                 "pitlane: --record-input needs a window: a headless run has no player input "
                 "to record\n");
    return 2;
  }
  if (!scriptPath.empty()) {
    std::vector<InputScriptEvent> events;
    std::string error;
    if (!InputScript::Load(scriptPath, events, error)) {
      std::fprintf(stderr, "pitlane: --input %s\n", error.c_str());
      return 2;
    }
    _device = std::make_unique<ScriptedInput>();
    InputScript::Schedule(events, *_device, kScriptFinger);
  }
  if (!recordPath.empty()) {
    // A named pipe there would hold the game before its first frame: plain files only.
    try {
      PlainFile::CheckWritable(recordPath);
    } catch (const ContentError& e) {
      std::fprintf(stderr, "pitlane: --record-input: %s\n", e.what());
      return 2;
    }
    _record = std::fopen(recordPath.c_str(), "w");
    if (!_record) {
      std::fprintf(stderr, "pitlane: --record-input %s: cannot write: %s\n", recordPath.c_str(),
                   std::strerror(errno));
      return 2;
    }
    _recordPath = recordPath;
    s_recording = this;
  }
  return 0;
}

void InputScriptRun::Start() {
  if (_device) _device->Start();
}

void InputScriptRun::Record(const std::vector<WindowEvent>& events) {
  if (!s_recording) return;
  // A resize in the batch applies to the events after it, as the input service sees them.
  Vec2 screen = Canvas::ScreenSize();
  for (const WindowEvent& e : events) {
    if (e.type == WindowEventType::Resized) {
      screen = Vec2(static_cast<float>(e.width), static_cast<float>(e.height));
      continue;
    }
    s_recording->RecordEvent(e, screen);
  }
}

// One pointer at a time, the way a script plays it: the mouse's left button, or the first
// finger down while the button is up.
void InputScriptRun::RecordEvent(const WindowEvent& e, Vec2 screen) {
  const bool down = _source != Source::None;
  switch (e.type) {
    case WindowEventType::MouseDown:
      if (e.button == 1 && !down) {
        _source = Source::Mouse;
        Write(ScriptPointer::Down, e.position, screen);
      }
      break;
    case WindowEventType::MouseMove:
      if (_source == Source::Mouse) Write(ScriptPointer::Move, e.position, screen);
      break;
    case WindowEventType::MouseUp:
      if (e.button == 1 && _source == Source::Mouse) {
        _source = Source::None;
        Write(ScriptPointer::Up, e.position, screen);
      }
      break;
    case WindowEventType::FingerDown:
      if (!down) {
        _source = Source::Finger;
        _finger = e.finger;
        Write(ScriptPointer::Down, e.position, screen);
      }
      break;
    case WindowEventType::FingerMove:
      if (_source == Source::Finger && e.finger == _finger)
        Write(ScriptPointer::Move, e.position, screen);
      break;
    case WindowEventType::FingerUp:
      if (_source == Source::Finger && e.finger == _finger) {
        _source = Source::None;
        Write(ScriptPointer::Up, e.position, screen);
      }
      break;
    case WindowEventType::FocusLost:
    case WindowEventType::Minimized:
      // The window lifts everything then: the script says so too.
      if (down) {
        _source = Source::None;
        Write(ScriptPointer::Cancel, _last, screen);
      }
      break;
    default:
      break;
  }
}

// Stamped with the real clock between frames: the frame about to run is the one that
// hears it, and the one a replay feeds it on. Flushed at once, so a crash keeps it.
void InputScriptRun::Write(ScriptPointer pointer, Vec2 windowPosition, Vec2 screen) {
  _last = windowPosition;
  InputScriptEvent e;
  e.time = Time::RealTime();
  e.pointer = pointer;
  e.position =
      InputScript::CanvasFromScreen(Vec2(windowPosition.x, screen.y - windowPosition.y), screen);
  const std::string line = InputScript::FormatLine(e) + "\n";
  if (_writeFailed) return;
  if (std::fputs(line.c_str(), _record) < 0 || std::fflush(_record) != 0) {
    _writeFailed = true;
    Debug::LogError("--record-input " + _recordPath + ": cannot write: " + std::strerror(errno));
  }
}
