#pragma once
// The publisher's integration SDK as the game reaches it: start-up with a ready event, level
// notifications, remote settings, and its privacy screen.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"

namespace lumora {

class ServiceLog;

class OrvaneKit {
 public:
  virtual ~OrvaneKit() = default;

  // Fires once, on the main thread, when the SDK has started.
  Event<> OnReadyEvent;
  // Fires at each OpenPrivacy: the SDK's privacy screen, an interface panel, shows itself.
  Event<> OnPrivacyScreenRequested;

  virtual void Init(const void* settings) = 0;  // the game passes null
  virtual void NotifyLevelCompleted(int64_t level, std::function<void()> callback, const char* text) = 0;
  virtual std::string GetConfigValue(std::string_view key, std::string_view defaultValue) = 0;
  virtual void OpenPrivacy(std::function<void()> callback) = 0;

  // Advances the SDK's own clock (unscaled seconds; fixed frames when headless).
  virtual void Tick(double unscaledDeltaSeconds) = 0;
  virtual bool ready() const = 0;
};

// Behaves like the real SDK: after Init it becomes ready once readyDelaySeconds have passed;
// remote settings come from remote-settings.json (a JSON object of strings) in the data dir,
// read at Init (see RemoteSettings); a missing file gives the defaults, one that cannot be
// used the defaults and one line in the log. Every call is recorded in services.db, table
// sdk_calls(id, time, call, argument).
class SimulatedOrvaneKit : public OrvaneKit {
 public:
  static constexpr double DEFAULT_READY_DELAY = 0.5;

  SimulatedOrvaneKit(ServiceLog& log, std::filesystem::path remoteSettingsFile,
                     double readyDelaySeconds = DEFAULT_READY_DELAY);

  void Init(const void* settings) override;
  void NotifyLevelCompleted(int64_t level, std::function<void()> callback, const char* text) override;
  std::string GetConfigValue(std::string_view key, std::string_view defaultValue) override;
  void OpenPrivacy(std::function<void()> callback) override;
  void Tick(double unscaledDeltaSeconds) override;
  bool ready() const override { return ready_; }

  bool initialized() const { return initialized_; }
  const std::vector<int64_t>& levelsCompleted() const { return levels_; }
  int privacyOpenCount() const { return privacyOpens_; }
  const std::map<std::string, std::string, std::less<>>& remoteSettings() const { return remote_; }

 private:
  void Record(std::string_view call, std::string_view argument);
  void LoadRemoteSettings();

  ServiceLog& log_;
  std::filesystem::path remoteSettingsFile_;
  double readyDelay_;
  double sinceInit_ = 0;
  bool initialized_ = false;
  bool ready_ = false;
  std::vector<int64_t> levels_;
  int privacyOpens_ = 0;
  std::map<std::string, std::string, std::less<>> remote_;
};

}  // namespace lumora
