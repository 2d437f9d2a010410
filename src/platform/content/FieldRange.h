#pragma once
// The values a numeric field may take, given in its description; for a list, its length,
// and for a vector, each of its components. Bounds are inclusive unless `aboveMin`, which
// keeps the least value itself out (a mass or a size must be above 0).
#include <cstdio>
#include <limits>
#include <string>

struct FieldRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool aboveMin = false;

  /// From `min` to `max`, both included.
  static constexpr FieldRange Between(double min, double max) { return {min, max, false}; }
  /// Above `min` (not included), at most `max`.
  static constexpr FieldRange Above(double min, double max) { return {min, max, true}; }
  bool Holds(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
  /// "in 1..99", "above 0 and at most 1e+06".
  std::string Text() const {
    char b[64];
    if (aboveMin)
      std::snprintf(b, sizeof b, "above %g and at most %g", min, max);
    else
      std::snprintf(b, sizeof b, "in %g..%g", min, max);
    return b;
  }
};
