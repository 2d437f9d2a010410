#pragma once
// A scripted input device: fingers and the mouse pressed, moved and released at given
// positions on given frames or times. Frame 0 is the first frame after Start(). A step at
// time t is fed on the first frame that begins at t or later on the real clock
// (Time::RealTime read before the frame advanced it: a player's hand goes on while the
// game is paused), so a recording stamped with the clock between frames replays on the
// same frames. Tests, input scripts and the
// autoplay player drive the game through it exactly as a player would.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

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

  /// The same steps at real-clock times (seconds). Positions are screen pixels as
  /// above, or canvas pixels when CanvasPositions is on.
  ScriptedInput& PressFingerAtTime(double time, int64_t id, glm::dvec2 position);
  ScriptedInput& MoveFingerAtTime(double time, int64_t id, glm::dvec2 position);
  ScriptedInput& ReleaseFingerAtTime(double time, int64_t id, glm::dvec2 position);
  ScriptedInput& CancelFingerAtTime(double time, int64_t id, glm::dvec2 position);
  /// Positions of every step are pixels of the 1080x1920 reference canvas from the
  /// top-left, turned into screen pixels as each step is fed (the screen may have
  /// changed size since the script was made). Off: screen pixels from the bottom-left.
  void SetCanvasPositions(bool on) { _canvasPositions = on; }

  /// Begins feeding: frame 0 of the script is the next frame.
  void Start();
  /// Stops feeding; what is held stays held until released.
  void Stop();
  bool Running() const { return _running; }
  /// Frames fed since Start().
  int Frame() const { return _frame; }
  /// True when every scripted step has been fed.
  bool Finished() const { return _next >= _steps.size() && _nextTimed >= _timed.size(); }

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
  struct TimedStep {
    double time;
    Kind kind;
    int64_t id;
    glm::dvec2 position;  // double: canvas positions come back to the recorded pixel
  };
  ScriptedInput& Add(int frame, Kind kind, int64_t id, Vec2 position);
  ScriptedInput& AddTimed(double time, Kind kind, int64_t id, glm::dvec2 position);
  void Feed(Kind kind, int64_t id, glm::dvec2 position) const;

  std::vector<Step> _steps;  // sorted by frame, stable
  size_t _next = 0;
  std::vector<TimedStep> _timed;  // sorted by time, stable
  size_t _nextTimed = 0;
  double _frameStart = 0;  // the game clock when the frame now being fed began
  int _frame = 0;
  bool _running = false;
  bool _canvasPositions = false;
};
