#include "platform/render/ResolutionScaler.h"

#include <algorithm>
#include <cmath>

namespace {
// The frame drawn right after a change of level reallocates the view's targets.
constexpr int kSettleFrames = 2;
}  // namespace

ResolutionScaler::ResolutionScaler(bool multisample) {
  if (multisample) _levels[_count++] = {1.0f, 4};
  for (float scale : {1.0f, 0.85f, 0.72f, 0.6f, 0.5f}) _levels[_count++] = {scale, 0};
  _index = multisample ? 1 : 0;  // full resolution first; the samples are earned
}

void ResolutionScaler::Step(int by) {
  _index = std::clamp(_index + by, 0, _count - 1);
  _late.fill(0);
  _settle = kSettleFrames;
  _lightFrames = 0;
}

void ResolutionScaler::AddFrame(double intervalMs, double workMs) {
  if (!std::isfinite(intervalMs) || intervalMs <= 0.0) return;
  if (!std::isfinite(workMs) || workMs < 0.0) workMs = 0.0;
  // A frame after the page was hidden or the program stalled says nothing about drawing.
  if (intervalMs > 1000.0) return;
  if (_settle > 0) {
    --_settle;
    return;
  }
  const bool veryLate = intervalMs > kVeryLateMs || workMs > 2.0 * kBusyMs;
  const bool late = veryLate || intervalMs > kLateMs || workMs > kBusyMs;
  _late[_next] = veryLate ? 2 : late ? 1 : 0;
  _next = (_next + 1) % kWindow;

  const int last = _count - 1;
  const int lateFrames = static_cast<int>(
      std::count_if(_late.begin(), _late.end(), [](unsigned char l) { return l > 0; }));
  if (lateFrames >= kLateToStep && _index < last) {
    const int veryLateFrames = static_cast<int>(std::count(_late.begin(), _late.end(), 2));
    ++_failures[_index];
    Step(veryLateFrames >= kLateToStep ? 2 : 1);
    return;
  }
  // Up only from frames that are on time with room to spare: the level above costs about
  // a third more to fill.
  if (late || workMs > kRoomMs || _index == 0) {
    _lightFrames = 0;
    return;
  }
  // Each failure of the level above doubles the wait before it is tried again.
  const int failures = std::min(_failures[_index - 1], 6);
  if (++_lightFrames >= kFramesBeforeUp << failures) Step(-1);
}
