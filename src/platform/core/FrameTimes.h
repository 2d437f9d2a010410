#pragma once
// Frame times in bounded memory, for --stats over runs of any length: 1 µs bins up to
// 50 ms, and the few longer frames (loads, stalls) kept exactly. Percentiles, the mean and
// the counts over a limit come within half a microsecond of those of the full series.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class FrameTimes {
 public:
  /// Counts one frame of `ms` milliseconds, frame number `frame`.
  void Add(double ms, long frame);
  long Count() const { return _count; }
  /// The value at rank round(p × (count − 1)) of the sorted times; 0 when empty.
  double Percentile(double p) const;
  double Max() const { return _count ? _slowest[0].first : 0.0; }
  double Mean() const { return _count ? _sum / static_cast<double>(_count) : 0.0; }
  /// Frames longer than `ms`.
  long Over(double ms) const;
  /// Up to three slowest frames, slowest first: (milliseconds, frame number).
  std::vector<std::pair<double, long>> Slowest() const;

 private:
  static constexpr int kBins = 50000;  // 1 µs each
  static double BinValue(int bin) { return (bin + 0.5) / 1000.0; }
  std::vector<uint32_t> _bins;        // taken at the first frame
  mutable std::vector<double> _long;  // frames of 50 ms and more, sorted when asked
  mutable bool _longSorted = true;
  long _count = 0;
  double _sum = 0.0;
  std::array<std::pair<double, long>, 3> _slowest{};
};
