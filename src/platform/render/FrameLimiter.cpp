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
  // The system's sleep overshoots by up to a millisecond on a busy machine: sleep to just
  // short of the deadline, then give the core away in short turns until it comes.
  constexpr auto kMargin = std::chrono::microseconds(1000);
  if (_next - now > kMargin) std::this_thread::sleep_until(_next - kMargin);
  while (std::chrono::steady_clock::now() < _next) std::this_thread::yield();
  _next += _interval;
}
