#include "autoplay/AutoFinger.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"

namespace {
constexpr int kTapFrames = 3;  // how long a tap holds the screen
}

void AutoFinger::Start(float reactionSeconds) {
  _reaction = std::max(reactionSeconds, 0.0f);
  _device.Start();
}

void AutoFinger::Stop() {
  if (_down && _device.Running()) Input::FeedTouch(kFingerId, TouchPhase::Canceled, _position);
  _down = false;
  _device.Stop();
}

// Frames are counted rather than game time: a card that stops the game clock still
// sees the finger come.
int AutoFinger::Due() const {
  const float frame = std::max(Time::UnscaledDeltaTime(), 1.0f / 240.0f);
  return _device.Frame() + static_cast<int>(std::lround(_reaction / frame));
}

void AutoFinger::Press(Vec2 at) {
  if (_down) Release();
  _device.PressFinger(Due(), kFingerId, at);
  _down = true;
  _position = at;
}

void AutoFinger::Move(Vec2 to) {
  if (!_down || to == _position) return;
  _device.MoveFinger(Due(), kFingerId, to);
  _position = to;
}

void AutoFinger::Release() {
  if (!_down) return;
  _device.ReleaseFinger(Due(), kFingerId, _position);
  _down = false;
}

void AutoFinger::Tap(Vec2 at) {
  if (_down) return;
  const int due = Due();
  _device.PressFinger(due, kFingerId, at);
  _device.ReleaseFinger(due + kTapFrames, kFingerId, at);
  _position = at;
}
