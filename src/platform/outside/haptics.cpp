/*
 * Turns taps and changes of the enabled flag into rows of the haptics table; a tap while disabled
 * leaves neither a count nor a row.
 */
#include "platform/outside/haptics.h"

#include <string>

#include "platform/engine/clock.h"
#include "platform/outside/service_log.h"

namespace lumora {

namespace {
constexpr std::string_view INSERT_EVENT = "INSERT INTO haptics(time, event) VALUES(?, ?)";
}  // namespace

SimulatedHaptics::SimulatedHaptics(ServiceLog& log) : log_(log) {
  log_.Define("CREATE TABLE IF NOT EXISTS haptics(id INTEGER PRIMARY KEY, time TEXT NOT NULL, event TEXT NOT NULL)");
}

void SimulatedHaptics::LightTap() {
  if (!enabled_) return;
  ++taps_;
  Record("LightTap");
}

void SimulatedHaptics::SetEnabled(bool enabled) {
  // Repeating the current value adds no row: the flag starts true, so SetEnabled(true) on a new
  // object records nothing.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Record(enabled ? "Enabled" : "Disabled");
}

void SimulatedHaptics::Record(std::string_view event) {
  log_.Record(INSERT_EVENT, {Clock::Format(Clock::NowTicks()), std::string(event)});
}

}  // namespace lumora
