/*
 * Keeps each design event twice, in memory and as a row of the service log; both public overloads
 * go through Record, and the constructor defines the table its insert needs.
 */
#include "platform/outside/analytics.h"

#include "platform/engine/clock.h"
#include "platform/outside/service_log.h"

namespace lumora {

namespace {
constexpr std::string_view INSERT_EVENT = "INSERT INTO analytics_events(time, name, value) VALUES(?, ?, ?)";
}  // namespace

SimulatedAnalytics::SimulatedAnalytics(ServiceLog& log) : log_(log) {
  log_.Define(
      "CREATE TABLE IF NOT EXISTS analytics_events("
      "id INTEGER PRIMARY KEY, time TEXT NOT NULL, name TEXT NOT NULL, value REAL)");
}

void SimulatedAnalytics::NewDesignEvent(std::string_view name) { Record(name, std::nullopt); }

void SimulatedAnalytics::NewDesignEvent(std::string_view name, double value) { Record(name, value); }

void SimulatedAnalytics::Record(std::string_view name, std::optional<double> value) {
  events_.push_back({std::string(name), value});
  // monostate marks the missing value, so an event sent without one stays distinct from an event
  // whose value is 0.0.
  ServiceLog::Value stored = std::monostate{};
  if (value) stored = *value;
  log_.Record(INSERT_EVENT, {Clock::Format(Clock::NowTicks()), std::string(name), stored});
}

}  // namespace lumora
