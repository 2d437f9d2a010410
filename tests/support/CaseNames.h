#pragma once
// Parts of readable names for table cases made from their values ("Level2Car1",
// "SetMinus0_2"): a test name holds letters, digits and underscores only.
#include <cmath>
#include <cstdio>
#include <string>

/// A number as part of a test name: "3", "Minus0_25", "1497_9", "Infinity", "NaN".
inline std::string NamePart(double value) {
  if (std::isnan(value)) return "NaN";
  const std::string sign = std::signbit(value) ? "Minus" : "";
  if (std::isinf(value)) return sign + "Infinity";
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::fabs(value));
  std::string part;
  for (const char c : std::string(text)) {
    if (c == '.') {
      part += '_';
    } else if (c == '-') {
      part += 'm';  // a negative exponent
    } else if (c != '+') {
      part += c;
    }
  }
  return sign + part;
}
