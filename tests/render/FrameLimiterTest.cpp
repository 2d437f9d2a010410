#include "platform/host/desktop/FrameLimiter.h"

#include <gtest/gtest.h>

#include <thread>

using Clock = std::chrono::steady_clock;

// Frames leave on a fixed cadence, never before their deadline; a stall of several frames
// is not made up with a burst, the cadence starts over from it.
TEST(FrameLimiterTest, NeverEarlyAndNoBurstAfterAStall) {
  FrameLimiter limiter(200.0);  // 5 ms
  const auto interval = limiter.Interval();
  ASSERT_EQ(interval, std::chrono::nanoseconds(5'000'000));
  auto start = Clock::now();
  limiter.Reset();  // the cadence counts from here
  for (int i = 1; i <= 6; ++i) {
    limiter.Wait();
    EXPECT_GE(Clock::now() - start, i * interval) << i;
  }
  std::this_thread::sleep_for(4 * interval);
  start = Clock::now();
  limiter.Wait();  // late already: leaves at once and starts over from now
  for (int i = 1; i <= 3; ++i) {
    limiter.Wait();
    EXPECT_GE(Clock::now() - start, i * interval) << i;
  }
  EXPECT_EQ(FrameLimiter(0.0).Interval(), FrameLimiter(60.0).Interval());
}
