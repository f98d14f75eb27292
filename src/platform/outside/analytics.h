#pragma once
// The analytics service as the game sees it: design events by name, with or without a value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class ServiceLog;

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void NewDesignEvent(std::string_view name) = 0;
  virtual void NewDesignEvent(std::string_view name, double value) = 0;
};

// Records each event in services.db, table analytics_events(id, time, name, value), value
// NULL when none; also keeps them in memory for tests.
class SimulatedAnalytics : public Analytics {
 public:
  struct Recorded {
    std::string name;
    std::optional<double> value;
  };
  explicit SimulatedAnalytics(ServiceLog& log);
  void NewDesignEvent(std::string_view name) override;
  void NewDesignEvent(std::string_view name, double value) override;
  const std::vector<Recorded>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  void Record(std::string_view name, std::optional<double> value);
  ServiceLog& log_;
  std::vector<Recorded> events_;
};

}  // namespace lumora
