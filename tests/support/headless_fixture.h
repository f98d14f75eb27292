#pragma once
// A headless engine for game-logic tests: the real store on SQLite :memory:, the simulated
// services on an in-memory log, a fixed clock, fixed 1/60 s frames.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/outside/outside_services.h"
#include "platform/store/stored_settings.h"

namespace lumora {

class HeadlessFixture : public ::testing::Test {
 protected:
  // 2026-12-23 12:00 local, as ticks.
  static constexpr int64_t START_TICKS = 639'336'240'000'000'000;

  HeadlessFixture();
  ~HeadlessFixture() override;

  Engine& engine() { return *engine_; }
  StoredSettings& settings() { return *settings_; }
  SimulatedServices& services() { return *services_; }
  Input& input() { return engine_->input(); }

  // An empty scene of the given index, active now.
  Scene& scene();
  Scene& LoadEmptyScene(int buildIndex = 0, const char* name = "Test");
  // The game's real scenes and run-long objects, with the given scene loaded now.
  Scene& LoadGameScene(int buildIndex);

  // Frames at 1/60 s; the fake clock moves on with them.
  void Step(int frames = 1);
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Steps until the condition holds; false after maxFrames.
  template <class F>
  bool StepUntil(F condition, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  // Makes the publisher SDK ready at once (most tests don't care about its delay).
  void MakeSdkReady();
  int AnalyticsCount(std::string_view name) const;

 private:
  std::unique_ptr<StoredSettings> settings_;
  std::unique_ptr<SimulatedServices> services_;
  std::unique_ptr<Engine> engine_;
  bool gameScenesRegistered_ = false;
};

// The first object of that name below root (root included), searched depth first.
GameObject* FindBelow(GameObject* root, std::string_view name);

}  // namespace lumora
