#pragma once
// The command line's values checked before anything runs: a number that is no number,
// out of its range, or a flag that cannot work with the others ends the program with one
// line and status 2, rather than a game that never ends or writes nothing.
#include <string>

#include <CLI/CLI.hpp>

struct AppOptions;

class OptionChecks {
 public:
  /// A whole decimal number from `min` to `max` (no sign unless negative, no hex, no blank).
  static CLI::Validator WholeNumber(long long min, long long max);
  /// A finite number of seconds above 0 and at most `max`.
  static CLI::Validator Seconds(double max);
  /// A window size WIDTHxHEIGHT, each side 1..16384.
  static CLI::Validator WindowSize();
  /// What is wrong with the flags taken together, or empty: --screenshot without a
  /// window, and output files (--report, --screenshot) that could not be written.
  static std::string Problem(const AppOptions& options);
  /// Reads WIDTHxHEIGHT; false when the text is no such size.
  static bool ParseWindowSize(const std::string& text, int& width, int& height);
};
