#pragma once
// --input and --record-input: a script of pointer events fed through a ScriptedInput as
// one finger, and a person's play written in the same format as it happens.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/WindowEvent.h"
#include "platform/input/InputScript.h"

class ScriptedInput;

class InputScriptRun {
 public:
  InputScriptRun();
  ~InputScriptRun();
  InputScriptRun(const InputScriptRun&) = delete;
  InputScriptRun& operator=(const InputScriptRun&) = delete;

  /// Reads the script and opens the recording (either path may be empty). Prints a
  /// one-line error and returns 2 when the game must not start; 0 otherwise.
  int Prepare(const std::string& scriptPath, const std::string& recordPath, bool headless);
  /// The script starts feeding with the next frame (the game clock as it reads now).
  void Start();

  /// The person's pointer in one pump of window events, written while a recording is
  /// open; call before the events reach the input service.
  static void Record(const std::vector<WindowEvent>& events);

 private:
  void RecordEvent(const WindowEvent& e, Vec2 screenSize);
  void Write(ScriptPointer pointer, Vec2 windowPosition, Vec2 screenSize);

  std::unique_ptr<ScriptedInput> _device;
  std::FILE* _record = nullptr;
  std::string _recordPath;
  bool _writeFailed = false;
  enum class Source { None, Mouse, Finger } _source = Source::None;
  std::int64_t _finger = 0;
  Vec2 _last{0.0f};  // where the recorded pointer was last, window pixels
};
