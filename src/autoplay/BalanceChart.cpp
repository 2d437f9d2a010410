/*
 * Turns a report into an SVG with two stacked panels that share one horizontal axis, money above
 * and places below. Run() reads and parses the report, Svg() checks every race before drawing
 * anything, and the output file is replaced only once the whole picture exists. Svg() reports
 * failure by an empty string plus a message, which Run() prints to stderr before returning 2.
 * Shapes are written in paint order, so later ones lie on top of earlier ones.
 */
#include "autoplay/BalanceChart.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/persist/PlainFile.h"

namespace {
constexpr int kWidth = 900, kPanel = 260, kLeft = 80, kRight = 30, kTop = 50, kGap = 70;

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

struct Row {
  long money;
  int place;
  int body;
  int track;
};
}  // namespace

std::string BalanceChart::Svg(const nlohmann::json& report, std::string& error) {
  std::vector<Row> rows;
  if (!report.is_object() || !report.contains("races") || !report["races"].is_array()) {
    error = "expected an object with a \"races\" array";
    return "";
  }
  for (const nlohmann::json& r : report["races"]) {
    // One malformed race rejects the whole report, so the chart never silently skips a race.
    if (!r.is_object() || !r.contains("moneyAfter") || !r["moneyAfter"].is_number() ||
        !r.contains("place") || !r["place"].is_number()) {
      error = "every race needs the numbers \"moneyAfter\" and \"place\"";
      return "";
    }
    // Optional fields fall back to 0 when they are missing or not stored as an integer; even 2.0
    // gives 0.
    const auto number = [&](const char* key) {
      return r.contains(key) && r[key].is_number_integer() ? r[key].get<int>() : 0;
    };
    rows.push_back(
        {r["moneyAfter"].get<long>(), r["place"].get<int>(), number("body"), number("track")});
  }
  if (rows.empty()) {
    error = "the report holds no races";
    return "";
  }
  // Starting at 1 keeps the division in yMoney valid when no race left any money.
  long maxMoney = 1;
  int maxPlace = 1;
  for (const Row& r : rows) {
    maxMoney = std::max(maxMoney, r.money);
    maxPlace = std::max(maxPlace, r.place);
  }
  const int n = static_cast<int>(rows.size());
  const double plotW = kWidth - kLeft - kRight;
  // Spreads the races over the plot's 790 units: three races fall at 80, 475 and 870. A single
  // race is centred at 475, which also avoids dividing by n - 1 = 0.
  const auto x = [&](int i) { return kLeft + (n == 1 ? plotW / 2 : plotW * i / (n - 1)); };
  const double moneyTop = kTop, placeTop = kTop + kPanel + kGap;
  // SVG's y grows downward, so the fraction is inverted: with a maximum of 800, 800 lies at 50,
  // 400 at 180 and 0 at 310.
  const auto yMoney = [&](long m) { return moneyTop + kPanel * (1.0 - double(m) / maxMoney); };
  // First place is at the panel's top and the worst place at its bottom: with five places, third
  // lies at 380 + 260 * 2 / 4 = 510. If every place is 1, the dots go to the middle, since
  // maxPlace - 1 would be 0.
  const auto yPlace = [&](int p) {
    return placeTop + (maxPlace == 1 ? kPanel / 2.0 : kPanel * double(p - 1) / (maxPlace - 1));
  };
  const int height = static_cast<int>(placeTop) + kPanel + 50;

  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
    << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n"
    << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (double top : {moneyTop, placeTop})
    s << "<rect x=\"" << kLeft << "\" y=\"" << Num(top) << "\" width=\"" << Num(plotW)
      << "\" height=\"" << kPanel << "\" fill=\"none\" stroke=\"#999\"/>\n";
  s << "<text x=\"" << kLeft << "\" y=\"" << kTop - 15
    << "\" font-size=\"16\">Money after each race (max " << maxMoney << ")</text>\n";
  s << "<text x=\"" << kLeft << "\" y=\"" << Num(placeTop - 15)
    << "\" font-size=\"16\">Place in each race (1 at the top)</text>\n";
  for (int k = 0; k <= 4; ++k) {
    // Integer division rounds the label down, and the label is placed by that rounded value, so it
    // still matches the scale: a maximum of 10 gives 0, 2, 5, 7 and 10.
    const long m = maxMoney * k / 4;
    s << "<text x=\"" << kLeft - 8 << "\" y=\"" << Num(yMoney(m) + 4) << "\" text-anchor=\"end\">"
      << m << "</text>\n";
  }
  for (int p = 1; p <= maxPlace; ++p)
    s << "<text x=\"" << kLeft - 8 << "\" y=\"" << Num(yPlace(p) + 4) << "\" text-anchor=\"end\">"
      << p << "</text>\n";
  // A body change is marked across both panels.
  for (int i = 1; i < n; ++i)
    if (rows[i].body != rows[i - 1].body)
      s << "<line x1=\"" << Num(x(i)) << "\" y1=\"" << Num(moneyTop) << "\" x2=\"" << Num(x(i))
        << "\" y2=\"" << Num(placeTop + kPanel)
        << "\" stroke=\"#e08000\" stroke-dasharray=\"4 3\"/>\n"
        << "<text x=\"" << Num(x(i) + 4) << "\" y=\"" << Num(moneyTop + 14)
        << "\" fill=\"#e08000\">body " << rows[i].body + 1 << "</text>\n";
  s << "<polyline fill=\"none\" stroke=\"#1060c0\" stroke-width=\"2\" points=\"";
  for (int i = 0; i < n; ++i) s << (i ? " " : "") << Num(x(i)) << "," << Num(yMoney(rows[i].money));
  s << "\"/>\n";
  // The dots follow the polyline so that they cover it.
  for (int i = 0; i < n; ++i) {
    s << "<circle cx=\"" << Num(x(i)) << "\" cy=\"" << Num(yMoney(rows[i].money))
      << "\" r=\"3\" fill=\"#1060c0\"/>\n";
    s << "<circle cx=\"" << Num(x(i)) << "\" cy=\"" << Num(yPlace(rows[i].place))
      << "\" r=\"5\" fill=\"#c03030\"/>\n";
    // The number is the race's position in the array, counted from 1; the report's own "race"
    // field is not read.
    s << "<text x=\"" << Num(x(i)) << "\" y=\"" << Num(placeTop + kPanel + 18)
      << "\" text-anchor=\"middle\">" << i + 1 << "</text>\n";
  }
  s << "<text x=\"" << Num(kLeft + plotW / 2) << "\" y=\"" << Num(placeTop + kPanel + 38)
    << "\" text-anchor=\"middle\">race</text>\n</svg>\n";
  return s.str();
}

int BalanceChart::Run(const std::string& reportFile, const std::string& svgFile) {
  std::string text;
  try {
    text = PlainFile::ReadNamed(reportFile, reportFile, PlainFile::MaxContentBytes);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "pitlane balance: cannot read %s\n", e.what());
    return 2;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
  // tested before use.
  const nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
  if (report.is_discarded()) {
    std::fprintf(stderr, "pitlane balance: %s: not JSON\n", reportFile.c_str());
    return 2;
  }
  std::string error;
  const std::string svg = Svg(report, error);
  // A drawn picture always holds at least the svg element, so empty text can only mean failure.
  if (svg.empty()) {
    std::fprintf(stderr, "pitlane balance: %s: %s\n", reportFile.c_str(), error.c_str());
    return 2;
  }
  try {
    PlainFile::Replace(svgFile, svg);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "pitlane balance: %s\n", e.what());
    return 2;
  }
  return 0;
}
