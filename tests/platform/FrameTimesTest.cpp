#include "platform/core/FrameTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// What --stats printed from the whole series before it was binned.
double SortedRank(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5),
                    v.size() - 1)];
}
}  // namespace

// A long run of frames costs a fixed amount of memory, yet its figures match those of
// the full series: short frames to half a microsecond, loads over 50 ms exactly.
TEST(FrameTimesTest, FiguresMatchTheFullSeries) {
  struct Case {
    const char* name;
    std::vector<double> ms;
  };
  std::vector<double> paced;
  for (int i = 0; i < 5000; ++i) paced.push_back(16.6 + 0.0007 * (i % 400));
  paced[17] = 212.5;  // a load
  paced[4000] = 51.25;
  paced[2500] = 16.7;  // right at the 60 Hz limit: not over it
  const std::vector<Case> cases = {
      {"one frame", {3.0}},
      {"paced with loads", paced},
      {"all long", {700.0, 900.5, 701.0, 50.0}},
      {"zero and junk", {0.0, -1.0, 0.0004, 2.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameTimes t;
    for (size_t i = 0; i < c.ms.size(); ++i) t.Add(c.ms[i], static_cast<long>(i));
    std::vector<double> clean = c.ms;
    for (double& v : clean) v = std::max(v, 0.0);
    ASSERT_EQ(t.Count(), static_cast<long>(clean.size()));
    for (double p : {0.0, 0.5, 0.95, 0.99, 1.0})
      EXPECT_NEAR(t.Percentile(p), SortedRank(clean, p), 0.00051) << "p" << p;
    EXPECT_NEAR(t.Mean(), std::accumulate(clean.begin(), clean.end(), 0.0) / clean.size(), 1e-9);
    EXPECT_DOUBLE_EQ(t.Max(), *std::max_element(clean.begin(), clean.end()));
    for (double limit : {1000.0 / 60.0, 50.0, 700.0})
      EXPECT_EQ(t.Over(limit), std::count_if(clean.begin(), clean.end(),
                                             [&](double v) { return v > limit + 0.0005; }))
          << "over " << limit;
    // The slowest three, by frame number, slowest first.
    std::vector<size_t> order(clean.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return clean[a] > clean[b]; });
    const auto slowest = t.Slowest();
    ASSERT_EQ(slowest.size(), std::min<size_t>(3, clean.size()));
    for (size_t i = 0; i < slowest.size(); ++i)
      EXPECT_EQ(slowest[i].second, static_cast<long>(order[i])) << i;
  }
  EXPECT_EQ(FrameTimes().Percentile(0.5), 0.0);
  EXPECT_TRUE(FrameTimes().Slowest().empty());
}
