/*
 * Builds the simulated services around one shared log and lets game code reach a run's services
 * through the current engine. The free functions dereference the engine's service pointers, so
 * they need a current engine whose services are set.
 */
#include "platform/outside/outside_services.h"

#include <cassert>

namespace lumora {

namespace {
std::unique_ptr<ServiceLog> Required(std::unique_ptr<ServiceLog> log) {
  assert(log && "SimulatedServices needs a log: pass ServiceLog::OpenInMemory() when there is no file");
  return log;
}
}  // namespace

// Members are built in declaration order: log_ first, since the services take *log_, and so
// destroyed last.
SimulatedServices::SimulatedServices(std::unique_ptr<ServiceLog> log, const std::filesystem::path& dataDir,
                                     double sdkReadyDelaySeconds)
    : log_(Required(std::move(log))),
      analytics_(*log_),
      publisher_(*log_, dataDir.empty() ? std::filesystem::path() : dataDir / "remote-settings.json",
                 sdkReadyDelaySeconds),
      haptics_(*log_),
      browser_(*log_, WebPages::Load(dataDir.empty() ? std::filesystem::path() : dataDir / "remote-settings.json")),
      view_{log_.get(), &analytics_, &publisher_, &haptics_, &browser_} {}

std::unique_ptr<SimulatedServices> SimulatedServices::InMemory(const std::filesystem::path& dataDir) {
  return std::make_unique<SimulatedServices>(ServiceLog::OpenInMemory(), dataDir);
}

void SimulatedServices::OnFrameEnd() {
  // Ticked before the flush, so a Ready row is written in the frame that recorded it.
  publisher_.Tick(Engine::Current().time().unscaledDeltaTime);
  log_->Flush();
}

Analytics& AnalyticsService() { return *Engine::Current().services().analytics; }

OrvaneKit& PublisherSdk() { return *Engine::Current().services().publisher; }

Haptics& HapticsService() { return *Engine::Current().services().haptics; }

Browser& BrowserService() { return *Engine::Current().services().browser; }

}  // namespace lumora
