#pragma once
// The device's haptics as the game reaches it: a light tap, and one enabled flag for the
// whole run (the settings switch turns it off).
#include <string_view>

namespace lumora {

class ServiceLog;

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void LightTap() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
};

// Counts the taps made while enabled and records them, and every change of the flag, in
// services.db, table haptics(id, time, event): "LightTap", "Enabled" or "Disabled".
class SimulatedHaptics : public Haptics {
 public:
  explicit SimulatedHaptics(ServiceLog& log);
  void LightTap() override;
  void SetEnabled(bool enabled) override;
  bool enabled() const override { return enabled_; }
  int tapCount() const { return taps_; }

 private:
  void Record(std::string_view event);
  ServiceLog& log_;
  bool enabled_ = true;
  int taps_ = 0;
};

}  // namespace lumora
