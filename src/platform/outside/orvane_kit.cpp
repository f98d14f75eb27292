/*
 * Simulates the publisher's SDK with the frame clock and a local file. The first Init loads the
 * remote settings and starts the wait that Tick advances until the ready event fires.
 * GetConfigValue answers from the map Init filled, so before Init it gives the caller's default.
 * Calls leave their rows in the shared ServiceLog through Record.
 */
#include "platform/outside/orvane_kit.h"

#include <utility>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/outside/remote_settings.h"
#include "platform/outside/service_log.h"

namespace lumora {

namespace {
constexpr std::string_view INSERT_CALL = "INSERT INTO sdk_calls(time, call, argument) VALUES(?, ?, ?)";
}  // namespace

SimulatedOrvaneKit::SimulatedOrvaneKit(ServiceLog& log, std::filesystem::path remoteSettingsFile,
                                       double readyDelaySeconds)
    : log_(log), remoteSettingsFile_(std::move(remoteSettingsFile)), readyDelay_(readyDelaySeconds) {
  log_.Define(
      "CREATE TABLE IF NOT EXISTS sdk_calls("
      "id INTEGER PRIMARY KEY, time TEXT NOT NULL, call TEXT NOT NULL, argument TEXT)");
}

void SimulatedOrvaneKit::Init(const void* /*settings*/) {
  // Recorded ahead of the guard, so repeated Init calls show up in sdk_calls too.
  Record("Init", {});
  // Like the real SDK, a second Init neither restarts it nor reads the settings again.
  if (initialized_) return;
  initialized_ = true;
  sinceInit_ = 0;
  LoadRemoteSettings();
}

void SimulatedOrvaneKit::NotifyLevelCompleted(int64_t level, std::function<void()> callback, const char* /*text*/) {
  levels_.push_back(level);
  Record("NotifyLevelCompleted", std::to_string(level));
  if (callback) callback();
}

std::string SimulatedOrvaneKit::GetConfigValue(std::string_view key, std::string_view defaultValue) {
  Record("GetConfigValue", key);
  auto it = remote_.find(key);
  return it != remote_.end() ? it->second : std::string(defaultValue);
}

void SimulatedOrvaneKit::OpenPrivacy(std::function<void()> callback) {
  ++privacyOpens_;
  Record("OpenPrivacy", {});
  OnPrivacyScreenRequested.Fire();
  if (callback) callback();
}

void SimulatedOrvaneKit::Tick(double unscaledDeltaSeconds) {
  if (!initialized_ || ready_) return;
  sinceInit_ += unscaledDeltaSeconds;
  if (sinceInit_ < readyDelay_) return;
  // Set before firing, so a listener that asks ready() gets true and later Ticks return early.
  // With a delay of 0.5 and frames of 0.2 s, the third Tick after Init gets here (0.2, 0.4, 0.6).
  ready_ = true;
  Record("Ready", {});
  OnReadyEvent.Fire();
}

// A call without an argument is recorded with a NULL one.
void SimulatedOrvaneKit::Record(std::string_view call, std::string_view argument) {
  ServiceLog::Value stored = std::monostate{};
  if (!argument.empty()) stored = std::string(argument);
  log_.Record(INSERT_CALL, {Clock::Format(Clock::NowTicks()), std::string(call), std::move(stored)});
}

void SimulatedOrvaneKit::LoadRemoteSettings() {
  RemoteSettings read = RemoteSettings::Read(remoteSettingsFile_);
  if (!read.problem.empty()) Log("remote-settings.json {}; using the default settings", read.problem);
  // Read returns before filling values when it reports a problem, so remote_ is then empty and
  // lookups give the callers' defaults.
  remote_ = std::move(read.values);
}

}  // namespace lumora
