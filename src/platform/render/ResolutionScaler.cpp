#include "platform/render/ResolutionScaler.h"

#include <algorithm>
#include <cmath>

ResolutionScaler::ResolutionScaler(bool multisample) {
  if (multisample) _levels.push_back({1.0f, 4});
  for (float scale : {1.0f, 0.85f, 0.72f, 0.6f, 0.5f}) _levels.push_back({scale, 0});
  _failures.assign(_levels.size(), 0);
  _index = multisample ? 1 : 0;  // full resolution first; the samples are earned
  _window.reserve(kWindow);
}

void ResolutionScaler::AddFrame(double intervalMs) {
  if (!std::isfinite(intervalMs) || intervalMs <= 0.0) return;
  // A frame after the page was hidden or the program stalled says nothing about drawing.
  if (intervalMs > 1000.0) return;
  _window.push_back(intervalMs);
  if (static_cast<int>(_window.size()) < kWindow) return;
  std::nth_element(_window.begin(), _window.begin() + kWindow / 2, _window.end());
  const double median = _window[kWindow / 2];
  _window.clear();
  const int last = static_cast<int>(_levels.size()) - 1;
  if (median > kSlowMs && _index < last) {
    ++_failures[_index];
    _index = std::min(last, _index + (median > kVerySlowMs ? 2 : 1));
    _onTimeFrames = 0;
    return;
  }
  if (median > kOnTimeMs || _index == 0) {
    _onTimeFrames = 0;
    return;
  }
  _onTimeFrames += kWindow;
  // Each failure of the level above doubles the wait before it is tried again.
  const int failures = std::min(_failures[_index - 1], 6);
  if (_onTimeFrames >= kFramesBeforeUp << failures) {
    --_index;
    _onTimeFrames = 0;
  }
}
