#pragma once
// The design-event analytics service: events named by colon-separated ids
// ("level:3:completeRound"). Ours is local and private: each event becomes a line of
// analytics-design.jsonl in the data folder with the game time, and nothing else.
#include <string>

class DesignEventService {
 public:
  static constexpr const char* FileName = "analytics-design.jsonl";

  /// The program's setting (--no-analytics turns it off); on by default.
  static void Configure(bool enabled);
  /// Starts the service; events sent before it are dropped, as are all when turned off.
  static void Initialize();
  static bool IsInitialized();
  /// Records the event when the service is on and started; otherwise nothing happens.
  static void NewDesignEvent(const std::string& eventId);
  /// Back to program start (tests).
  static void Reset();
};
