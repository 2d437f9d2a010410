#pragma once
// Caps the main loop's frame rate by sleeping, since swap intervals are not honoured
// everywhere (Xvfb ignores them).
#include <chrono>

/// Sleeps until the next frame is due at a fixed rate.
class FrameLimiter {
 public:
  explicit FrameLimiter(double framesPerSecond = 60.0);
  /// Waits until one frame interval after the previous deadline; after a long stall it
  /// starts over from now instead of rushing to catch up.
  void Wait();
  void Reset();
  std::chrono::nanoseconds Interval() const { return _interval; }

 private:
  std::chrono::nanoseconds _interval;
  std::chrono::steady_clock::time_point _next;
};
