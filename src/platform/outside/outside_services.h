#pragma once
// The outside services of a run, as the engine hands them to the game. The simulated set
// owns each service, records into services.db, and takes part in the frame.
#include <filesystem>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/outside/analytics.h"
#include "platform/outside/browser.h"
#include "platform/outside/haptics.h"
#include "platform/outside/orvane_kit.h"
#include "platform/outside/service_log.h"

namespace lumora {

struct OutsideServices {
  ServiceLog* log = nullptr;
  Analytics* analytics = nullptr;
  OrvaneKit* publisher = nullptr;
  Haptics* haptics = nullptr;
  Browser* browser = nullptr;
};

class SimulatedServices : public EngineSystem {
 public:
  // log: services.db (or in memory); dataDir: where remote-settings.json is looked for.
  SimulatedServices(std::unique_ptr<ServiceLog> log, const std::filesystem::path& dataDir,
                    double sdkReadyDelaySeconds = SimulatedOrvaneKit::DEFAULT_READY_DELAY);
  static std::unique_ptr<SimulatedServices> InMemory(const std::filesystem::path& dataDir = {});

  OutsideServices& view() { return view_; }
  ServiceLog& log() { return *log_; }
  SimulatedAnalytics& analytics() { return analytics_; }
  SimulatedOrvaneKit& publisher() { return publisher_; }
  SimulatedHaptics& haptics() { return haptics_; }
  SystemBrowser& browser() { return browser_; }

  // Frame end: the SDK's clock moves on by the frame's unscaled time; the log is written.
  void OnFrameEnd() override;

 private:
  std::unique_ptr<ServiceLog> log_;
  SimulatedAnalytics analytics_;
  SimulatedOrvaneKit publisher_;
  SimulatedHaptics haptics_;
  SystemBrowser browser_;
  OutsideServices view_;
};

// Shortcuts for game code.
Analytics& AnalyticsService();
OrvaneKit& PublisherSdk();
Haptics& HapticsService();
Browser& BrowserService();

}  // namespace lumora
