#pragma once
// A scripted input device: fingers and the mouse pressed, moved and released at given
// positions on given frames. Frame 0 is the first frame after Start(). Tests and the
// autoplay player drive the game through it exactly as a player would.
#include <cstdint>
#include <vector>

#include "platform/input/Input.h"

class ScriptedInput {
 public:
  ScriptedInput() = default;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;
  ~ScriptedInput();

  ScriptedInput& PressFinger(int frame, int64_t id, Vec2 position);
  ScriptedInput& MoveFinger(int frame, int64_t id, Vec2 position);
  ScriptedInput& ReleaseFinger(int frame, int64_t id, Vec2 position);
  ScriptedInput& CancelFinger(int frame, int64_t id, Vec2 position);
  ScriptedInput& PressMouse(int frame, Vec2 position);
  ScriptedInput& MoveMouse(int frame, Vec2 position);
  ScriptedInput& ReleaseMouse(int frame, Vec2 position);
  /// Down at `from` on `frame`, moving in equal steps, up at `to` `frames` later.
  ScriptedInput& DragFinger(int frame, int frames, int64_t id, Vec2 from, Vec2 to);
  ScriptedInput& DragMouse(int frame, int frames, Vec2 from, Vec2 to);

  /// Begins feeding: frame 0 of the script is the next frame.
  void Start();
  /// Stops feeding; what is held stays held until released.
  void Stop();
  bool Running() const { return _running; }
  /// Frames fed since Start().
  int Frame() const { return _frame; }
  /// True when every scripted step has been fed.
  bool Finished() const { return _next >= _steps.size(); }

  /// Called by the input service at the start of each frame.
  void FeedFrame();

 private:
  enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseMove, MouseUp };
  struct Step {
    int frame;
    Kind kind;
    int64_t id;
    Vec2 position;
  };
  ScriptedInput& Add(int frame, Kind kind, int64_t id, Vec2 position);

  std::vector<Step> _steps;  // sorted by frame, stable
  size_t _next = 0;
  int _frame = 0;
  bool _running = false;
};
