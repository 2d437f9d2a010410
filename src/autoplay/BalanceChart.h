#pragma once
// `pitlane balance REPORT OUT.svg`: the money after each race and the place of each race
// of a scripted player's report, as one picture for whoever tunes prizes and prices.
#include <string>

#include <nlohmann/json.hpp>

class BalanceChart {
 public:
  /// The picture of a report's races as SVG text; empty with `error` set when the
  /// report has no races in the expected shape.
  static std::string Svg(const nlohmann::json& report, std::string& error);
  /// Reads the report, writes the picture; prints a one-line error and returns 2 on
  /// bad input, 0 otherwise.
  static int Run(const std::string& reportFile, const std::string& svgFile);
};
