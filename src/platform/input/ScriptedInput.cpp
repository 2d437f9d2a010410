#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/input/InputScript.h"
#include "platform/time/Time.h"

ScriptedInput::~ScriptedInput() { Stop(); }

ScriptedInput& ScriptedInput::Add(int frame, Kind kind, int64_t id, Vec2 position) {
  frame = std::max(frame, 0);
  // Steps for frames already fed would never run: they go to the current frame.
  if (_running) frame = std::max(frame, _frame);
  Step s{frame, kind, id, position};
  auto at = std::upper_bound(_steps.begin() + static_cast<std::ptrdiff_t>(_next), _steps.end(), s,
                             [](const Step& a, const Step& b) { return a.frame < b.frame; });
  _steps.insert(at, s);
  return *this;
}

ScriptedInput& ScriptedInput::AddTimed(double time, Kind kind, int64_t id, glm::dvec2 position) {
  // Not-a-number and negative times mean "now"; a step already due feeds next frame.
  if (!(time >= 0.0)) time = 0.0;
  TimedStep s{time, kind, id, position};
  auto at =
      std::upper_bound(_timed.begin() + static_cast<std::ptrdiff_t>(_nextTimed), _timed.end(), s,
                       [](const TimedStep& a, const TimedStep& b) { return a.time < b.time; });
  _timed.insert(at, s);
  return *this;
}

ScriptedInput& ScriptedInput::PressFingerAtTime(double t, int64_t id, glm::dvec2 p) {
  return AddTimed(t, Kind::FingerDown, id, p);
}
ScriptedInput& ScriptedInput::MoveFingerAtTime(double t, int64_t id, glm::dvec2 p) {
  return AddTimed(t, Kind::FingerMove, id, p);
}
ScriptedInput& ScriptedInput::ReleaseFingerAtTime(double t, int64_t id, glm::dvec2 p) {
  return AddTimed(t, Kind::FingerUp, id, p);
}
ScriptedInput& ScriptedInput::CancelFingerAtTime(double t, int64_t id, glm::dvec2 p) {
  return AddTimed(t, Kind::FingerCancel, id, p);
}

ScriptedInput& ScriptedInput::PressFinger(int f, int64_t id, Vec2 p) {
  return Add(f, Kind::FingerDown, id, p);
}
ScriptedInput& ScriptedInput::MoveFinger(int f, int64_t id, Vec2 p) {
  return Add(f, Kind::FingerMove, id, p);
}
ScriptedInput& ScriptedInput::ReleaseFinger(int f, int64_t id, Vec2 p) {
  return Add(f, Kind::FingerUp, id, p);
}
ScriptedInput& ScriptedInput::CancelFinger(int f, int64_t id, Vec2 p) {
  return Add(f, Kind::FingerCancel, id, p);
}
ScriptedInput& ScriptedInput::PressMouse(int f, Vec2 p) { return Add(f, Kind::MouseDown, 0, p); }
ScriptedInput& ScriptedInput::MoveMouse(int f, Vec2 p) { return Add(f, Kind::MouseMove, 0, p); }
ScriptedInput& ScriptedInput::ReleaseMouse(int f, Vec2 p) { return Add(f, Kind::MouseUp, 0, p); }

ScriptedInput& ScriptedInput::DragFinger(int frame, int frames, int64_t id, Vec2 from, Vec2 to) {
  frames = std::max(frames, 1);
  PressFinger(frame, id, from);
  for (int i = 1; i < frames; ++i)
    MoveFinger(frame + i, id, from + (to - from) * (static_cast<float>(i) / frames));
  return ReleaseFinger(frame + frames, id, to);
}

ScriptedInput& ScriptedInput::DragMouse(int frame, int frames, Vec2 from, Vec2 to) {
  frames = std::max(frames, 1);
  PressMouse(frame, from);
  for (int i = 1; i < frames; ++i)
    MoveMouse(frame + i, from + (to - from) * (static_cast<float>(i) / frames));
  return ReleaseMouse(frame + frames, to);
}

void ScriptedInput::Start() {
  _frame = 0;
  _frameStart = Time::RealTime();
  _running = true;
  Input::AddDevice(this);
}

// A device that is not running is not known to the input service: destroying it (even
// after the service's own state has gone, at exit) touches nothing.
void ScriptedInput::Stop() {
  if (!_running) return;
  _running = false;
  Input::RemoveDevice(this);
}

void ScriptedInput::FeedFrame() {
  // The runtime advanced the clock before the input service called: the frame began
  // where the previous feed left it.
  const double begun = _frameStart;
  _frameStart = Time::RealTime();
  while (_next < _steps.size() && _steps[_next].frame <= _frame) {
    const Step& s = _steps[_next++];
    Feed(s.kind, s.id, s.position);
  }
  while (_nextTimed < _timed.size() && _timed[_nextTimed].time <= begun) {
    const TimedStep& s = _timed[_nextTimed++];
    Feed(s.kind, s.id, s.position);
  }
  // A player that keeps adding steps (the autoplay's finger) would grow these lists for
  // as long as it plays: the steps already fed are dropped now and then.
  constexpr size_t kKeepFed = 1024;
  if (_next > kKeepFed) {
    _steps.erase(_steps.begin(), _steps.begin() + static_cast<std::ptrdiff_t>(_next));
    _next = 0;
  }
  if (_nextTimed > kKeepFed) {
    _timed.erase(_timed.begin(), _timed.begin() + static_cast<std::ptrdiff_t>(_nextTimed));
    _nextTimed = 0;
  }
  ++_frame;
}

void ScriptedInput::Feed(Kind kind, int64_t id, glm::dvec2 at) const {
  const Vec2 position = _canvasPositions ? InputScript::ScreenFromCanvas(at) : Vec2(at);
  switch (kind) {
    case Kind::FingerDown:
      Input::FeedTouch(id, TouchPhase::Began, position);
      break;
    case Kind::FingerMove:
      Input::FeedTouch(id, TouchPhase::Moved, position);
      break;
    case Kind::FingerUp:
      Input::FeedTouch(id, TouchPhase::Ended, position);
      break;
    case Kind::FingerCancel:
      Input::FeedTouch(id, TouchPhase::Canceled, position);
      break;
    case Kind::MouseDown:
      Input::FeedMouseButton(true, position);
      break;
    case Kind::MouseMove:
      Input::FeedMouseMove(position);
      break;
    case Kind::MouseUp:
      Input::FeedMouseButton(false, position);
      break;
  }
}
