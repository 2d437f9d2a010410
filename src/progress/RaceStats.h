#pragma once
// The process-wide race flag under which a race scene resets the car's condition.

class RaceStats {
 public:
  /// Always true: every race scene starts with a car at its maxima.
  static bool IsRaceFinished() { return true; }
};
