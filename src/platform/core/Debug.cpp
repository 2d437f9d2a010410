/*
 * Sends every log call through one Write, which hands the message to the sink and then prints it
 * to stderr if its level passes the filter.
 */
#include "platform/core/Debug.h"

#include <cstdio>

namespace {
LogLevel g_level = LogLevel::Info;
void (*g_sink)(LogLevel, const std::string&) = nullptr;

void Write(LogLevel level, const char* tag, const std::string& message) {
  // Comes before the level check, so a sink also gets what stderr leaves out.
  if (g_sink) g_sink(level, message);
  // Off ranks above Error, so at that level every message returns here.
  if (level < g_level) return;
  std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
}
}  // namespace

void Debug::Log(const std::string& m) { Write(LogLevel::Info, "info", m); }
void Debug::LogDebug(const std::string& m) { Write(LogLevel::Debug, "debug", m); }
void Debug::LogWarning(const std::string& m) { Write(LogLevel::Warning, "warning", m); }
void Debug::LogError(const std::string& m) { Write(LogLevel::Error, "error", m); }
void Debug::LogErrorOnce(const std::string& m, std::string& last) {
  // Drops only back-to-back repeats: A, A, B, A logs three lines.
  if (m == last) return;
  last = m;
  LogError(m);
}
void Debug::SetLevel(LogLevel level) { g_level = level; }
LogLevel Debug::Level() { return g_level; }
void Debug::SetSink(void (*sink)(LogLevel, const std::string&)) { g_sink = sink; }

bool Debug::ParseLevel(const std::string& t, LogLevel& out) {
  static const struct {
    const char* name;
    LogLevel level;
  } kNames[] = {{"debug", LogLevel::Debug},
                {"info", LogLevel::Info},
                {"warning", LogLevel::Warning},
                {"error", LogLevel::Error},
                {"off", LogLevel::Off}};
  for (const auto& n : kNames) {
    if (t == n.name) {
      out = n.level;
      return true;
    }
  }
  // An unknown name leaves `out` untouched; matching is case-sensitive, so "Info" fails.
  return false;
}
