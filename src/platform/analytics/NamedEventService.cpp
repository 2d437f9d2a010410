/*
 * Queues events in memory and writes them out on request. ReportEvent builds the JSON line and
 * stamps it at once, so a late SendNow still records when the event happened. Turning the service
 * off discards the queue.
 */
#include "platform/analytics/NamedEventService.h"

#include <nlohmann/json.hpp>

#include "platform/analytics/JsonLinesFile.h"
#include "platform/time/Time.h"

namespace {
bool g_enabled = true;
std::vector<nlohmann::json> g_pending;
JsonLinesFile& File() {
  static JsonLinesFile file(NamedEventService::FileName);
  return file;
}
}  // namespace

void NamedEventService::Configure(bool enabled) {
  g_enabled = enabled;
  if (!enabled) g_pending.clear();
}
bool NamedEventService::IsAvailable() { return g_enabled; }

void NamedEventService::ReportEvent(const std::string& name,
                                    const AnalyticsParameters& parameters) {
  if (!g_enabled) return;
  // Made an object from the start, so an event without parameters is written with {} and not null.
  nlohmann::json params = nlohmann::json::object();
  // Named pair members, not a structured binding: clang 14 cannot capture those.
  for (const auto& entry : parameters) {
    const std::string& key = entry.first;
    std::visit([&params, &key](const auto& v) { params[key] = v; }, entry.second);
  }
  g_pending.push_back({{"gameTime", Time::GameTime()}, {"event", name}, {"params", params}});
}

void NamedEventService::SendNow() {
  if (!g_enabled) return;
  for (const nlohmann::json& line : g_pending) File().Append(line);
  // Emptied whether or not the writes succeeded: a line that Append could not write is not tried
  // again.
  g_pending.clear();
}

std::size_t NamedEventService::PendingCount() { return g_pending.size(); }

void NamedEventService::Reset() {
  g_enabled = true;
  g_pending.clear();
}
