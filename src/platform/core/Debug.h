#pragma once
// The debug log: one line per message on stderr, filtered by level.
#include <string>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Debug {
 public:
  static void Log(const std::string& message);         ///< Info level.
  static void LogDebug(const std::string& message);    ///< Debug level.
  static void LogWarning(const std::string& message);  ///< Warning level.
  static void LogError(const std::string& message);    ///< Error level.
  /// Logs an error unless it is `last`, the one this caller logged before, and makes it
  /// `last`. A caller clears `last` once things go right, so a failure that repeats (each
  /// focus change saves) is logged once.
  static void LogErrorOnce(const std::string& message, std::string& last);
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  /// Parses "debug", "info", "warning", "error", "off"; false when unknown.
  static bool ParseLevel(const std::string& text, LogLevel& out);
  /// Tests capture the log: every message also goes to this sink when set.
  static void SetSink(void (*sink)(LogLevel, const std::string&));
};
