/*
 * Checks command-line values as text, before they are used. Each validator returns an empty string
 * to accept and a message to refuse, which is how CLI11 reads its result. Whole numbers and window
 * sides share one strict parser, while seconds go through strtod. Problem looks at the filled
 * options together, so it belongs after parsing.
 */
#include "game/OptionChecks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "game/App.h"
#include "platform/core/ContentError.h"
#include "platform/persist/PlainFile.h"

namespace {
constexpr int kMaxWindowSide = 16384;

// Digits only, with a leading minus for a negative: "0x1", "1e3", " 4" and "" are no
// whole numbers here, though strtol would read something from each.
bool ParseWhole(const std::string& text, long long& value) {
  // Index of the first digit, 1 after a minus sign, so "-" alone is refused below just as "" is.
  const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  // At most 18 digits always fit a long long, so strtoll cannot overflow: "-" plus 18 digits
  // passes, 19 digits do not.
  if (text.size() == first || text.size() > first + 18) return false;
  for (size_t i = first; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  value = std::strtoll(text.c_str(), nullptr, 10);
  return true;
}
}  // namespace

CLI::Validator OptionChecks::WholeNumber(long long min, long long max) {
  const std::string range = std::to_string(min) + ".." + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        long long value = 0;
        if (!ParseWhole(text, value)) return "'" + text + "' is not a whole number " + range;
        if (value < min || value > max) return text + " is outside " + range;
        return "";
      },
      "INT in " + range);
}

CLI::Validator OptionChecks::Seconds(double max) {
  char bound[32];
  std::snprintf(bound, sizeof bound, "%g", max);
  const std::string range = std::string("above 0 and at most ") + bound;
  return CLI::Validator(
      [max, range](std::string& text) -> std::string {
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(text.c_str(), &end);
        // The end check refuses trailing text such as "0.5s", and isfinite refuses "inf", "nan"
        // and an overflowing "1e999".
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) ||
            !(value > 0.0) || value > max)
          return "'" + text + "' seconds: a number " + range + " is needed";
        return "";
      },
      "SECONDS " + range);
}

bool OptionChecks::ParseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  // Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" leaves "2x3", which
  // ParseWhole refuses.
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h)) return false;
  // Compared as long long, before the casts to int could cut a large value; on any failure width
  // and height stay untouched.
  if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

CLI::Validator OptionChecks::WindowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int w = 0, h = 0;
        if (!ParseWindowSize(text, w, h))
          return "'" + text + "': expected WIDTHxHEIGHT, each 1.." +
                 std::to_string(kMaxWindowSide) + ", such as 540x960";
        return "";
      },
      "WxH");
}

std::string OptionChecks::Problem(const AppOptions& o) {
  if (o.headless && !o.screenshot.empty())
    return "--screenshot needs a window (leave out --headless)";
  // Output files are looked at before the run, so a run's result is never lost at its end
  // to a folder that is missing or a name that is no plain file.
  const std::pair<const char*, const std::string*> outputs[] = {{"--report", &o.report},
                                                                {"--screenshot", &o.screenshot}};
  // Stops at the first problem, so --report is named before --screenshot when both are bad.
  for (const auto& [flag, path] : outputs) {
    if (path->empty()) continue;
    try {
      PlainFile::CheckWritable(*path);
    } catch (const ContentError& e) {
      return std::string(flag) + ": " + e.what();
    }
  }
  return "";
}
