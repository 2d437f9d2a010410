#pragma once
// The named-event analytics service: events with a parameter map, held until sent.
// Ours is local and private: sending appends them as lines of analytics-events.jsonl
// in the data folder with the game time they happened at, and nothing else.
#include <map>
#include <string>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<int, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

class NamedEventService {
 public:
  static constexpr const char* FileName = "analytics-events.jsonl";

  /// The program's setting (--no-analytics turns it off); on by default.
  static void Configure(bool enabled);
  static bool IsAvailable();
  /// Holds the event until the next SendNow; nothing when the service is off.
  static void ReportEvent(const std::string& name, const AnalyticsParameters& parameters);
  /// Writes the held events at once.
  static void SendNow();
  /// Events held and not yet sent.
  static std::size_t PendingCount();
  /// Back to program start (tests); held events are dropped.
  static void Reset();
};
