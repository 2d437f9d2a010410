#include "platform/render/FrameLimiter.h"

#include <cmath>
#include <thread>

FrameLimiter::FrameLimiter(double framesPerSecond)
    : _interval(std::chrono::nanoseconds(static_cast<long long>(
          1e9 /
          (std::isfinite(framesPerSecond) && framesPerSecond > 0.0 ? framesPerSecond : 60.0)))),
      _next(std::chrono::steady_clock::now() + _interval) {}

void FrameLimiter::Reset() { _next = std::chrono::steady_clock::now() + _interval; }

void FrameLimiter::Wait() {
  const auto now = std::chrono::steady_clock::now();
  if (now > _next + _interval) {
    // More than a frame behind: a hitch, not a rate to make up for.
    _next = now + _interval;
    return;
  }
  std::this_thread::sleep_until(_next);
  _next += _interval;
}
