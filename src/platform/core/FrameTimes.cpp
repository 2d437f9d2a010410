/*
 * Sorts frame times into a fixed histogram and keeps longer frames one by one, so percentiles and
 * counts need no full series. Add also maintains the sum and the three slowest frames.
 */
#include "platform/core/FrameTimes.h"

#include <algorithm>
#include <cmath>

void FrameTimes::Add(double ms, long frame) {
  // Counting non-finite or negative times as 0 ms keeps the bin index valid.
  if (!std::isfinite(ms) || ms < 0.0) ms = 0.0;
  if (_bins.empty()) _bins.assign(kBins, 0);
  const double us = ms * 1000.0;
  if (us < kBins) {
    ++_bins[static_cast<size_t>(us)];
  } else {
    _long.push_back(ms);
    _longSorted = false;
  }
  const long n = std::min<long>(_count, 3);
  ++_count;
  _sum += ms;
  // Keep the three slowest, slowest first; an equal time keeps the earlier frame.
  int at = static_cast<int>(n);
  while (at > 0 && _slowest[at - 1].first < ms) --at;
  if (at < 3) {
    // Shifts faster entries down, dropping the last: 25 ms arriving at {30, 20, 10} gives {30, 25,
    // 20}.
    for (int i = std::min<int>(static_cast<int>(n), 2); i > at; --i) _slowest[i] = _slowest[i - 1];
    _slowest[at] = {ms, frame};
  }
}

double FrameTimes::Percentile(double p) const {
  if (_count == 0) return 0.0;
  const auto rank =
      std::min(static_cast<long>(p * static_cast<double>(_count - 1) + 0.5), _count - 1);
  long seen = 0;
  for (int b = 0; b < kBins; ++b) {
    seen += _bins[static_cast<size_t>(b)];
    if (seen > rank) return BinValue(b);
  }
  if (!_longSorted) {
    std::sort(_long.begin(), _long.end());
    _longSorted = true;
  }
  // Binned frames are all shorter than those in _long, so the rank left after the bins indexes the
  // sorted tail.
  return _long[static_cast<size_t>(rank - seen)];
}

long FrameTimes::Over(double ms) const {
  long over = 0;
  if (_bins.empty()) return 0;
  const int first = std::clamp(static_cast<int>(std::floor(ms * 1000.0)), 0, kBins);
  for (int b = first; b < kBins; ++b)
    if (BinValue(b) > ms) over += _bins[static_cast<size_t>(b)];
  for (double v : _long)
    if (v > ms) ++over;
  return over;
}

std::vector<std::pair<double, long>> FrameTimes::Slowest() const {
  return {_slowest.begin(), _slowest.begin() + std::min<long>(_count, 3)};
}
