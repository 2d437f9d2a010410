#include "platform/input/ScriptedInput.h"

#include <algorithm>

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
  _running = true;
  Input::AddDevice(this);
}

void ScriptedInput::Stop() {
  _running = false;
  Input::RemoveDevice(this);
}

void ScriptedInput::FeedFrame() {
  while (_next < _steps.size() && _steps[_next].frame <= _frame) {
    const Step& s = _steps[_next++];
    switch (s.kind) {
      case Kind::FingerDown:
        Input::FeedTouch(s.id, TouchPhase::Began, s.position);
        break;
      case Kind::FingerMove:
        Input::FeedTouch(s.id, TouchPhase::Moved, s.position);
        break;
      case Kind::FingerUp:
        Input::FeedTouch(s.id, TouchPhase::Ended, s.position);
        break;
      case Kind::FingerCancel:
        Input::FeedTouch(s.id, TouchPhase::Canceled, s.position);
        break;
      case Kind::MouseDown:
        Input::FeedMouseButton(true, s.position);
        break;
      case Kind::MouseMove:
        Input::FeedMouseMove(s.position);
        break;
      case Kind::MouseUp:
        Input::FeedMouseButton(false, s.position);
        break;
    }
  }
  ++_frame;
}
