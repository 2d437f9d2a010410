#include "platform/host/desktop/FrameLimiter.h"

#include <cmath>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

FrameLimiter::FrameLimiter(double framesPerSecond)
    : _interval(std::chrono::nanoseconds(static_cast<long long>(
          1e9 /
          (std::isfinite(framesPerSecond) && framesPerSecond > 0.0 ? framesPerSecond : 60.0)))),
      _next(std::chrono::steady_clock::now() + _interval) {
#if defined(__linux__)
  // Linux lets a sleep run 50 µs late by default to batch wake-ups; frames want them
  // on time.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

void FrameLimiter::Reset() { _next = std::chrono::steady_clock::now() + _interval; }

void FrameLimiter::Wait() {
  const auto now = std::chrono::steady_clock::now();
  if (now > _next + _interval) {
    // More than a frame behind: a hitch, not a rate to make up for.
    _next = now + _interval;
    return;
  }
  // A sleep can wake late on a busy machine: sleep to just short of the deadline, give
  // the core away in short turns while well short, and watch the clock for the last
  // stretch, so each frame leaves within microseconds of its deadline.
  constexpr auto kSleepMargin = std::chrono::microseconds(1000);
  constexpr auto kSpin = std::chrono::microseconds(150);
  if (_next - now > kSleepMargin) std::this_thread::sleep_until(_next - kSleepMargin);
  while (std::chrono::steady_clock::now() < _next - kSpin) std::this_thread::yield();
  while (std::chrono::steady_clock::now() < _next) {
  }
  _next += _interval;
}
