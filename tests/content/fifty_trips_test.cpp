// Fifty rounds of trips from the real zoo to each of the five biomes and back, every scene
// change through the game's own: the run ends as large as it was after the first round, in
// resident memory and in live objects. Each visit lasts only until its scene is ready and a few
// frames more. The drawing, interface and sound systems run headless, so what they keep per
// scene counts too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "content/travel_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/object.h"
#include "platform/outside/coin_fly.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "player/player_mover.h"

namespace lumora {
namespace {

constexpr int ROUNDS = 50;
constexpr int FRAMES_PER_VISIT = 10;
constexpr double RESIDENT_GROWTH = 0.05;

// Resident memory in bytes.
size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

class FiftyTripsTest : public BiomeTripTest {
 protected:
  FiftyTripsTest() {
    engine().AddSystem(&render_);
    engine().AddSystem(&ui_);
    engine().AddSystem(&audio_);
  }
  ~FiftyTripsTest() override {
    engine().RemoveSystem(&audio_);
    engine().RemoveSystem(&ui_);
    engine().RemoveSystem(&render_);
  }

  // One round: each biome in turn, the zoo between them and after the last.
  void Round(int round) {
    for (SceneType biome : BIOMES) {
      ASSERT_TRUE(Travel(biome)) << SceneName(biome) << " never came up in round " << round + 1;
      Step(FRAMES_PER_VISIT);
      ASSERT_TRUE(Travel(SceneType::ZOO))
          << "the zoo never came up after " << SceneName(biome) << " in round " << round + 1;
      Step(FRAMES_PER_VISIT);
    }
  }

  RenderSystem render_{true};
  UiSystem ui_{true};
  AudioSystem audio_{true};
};

TEST_F(FiftyTripsTest, FiftyRoundsOfTheFiveBiomesEndAsLargeAsTheFirst) {
  StartZoo(3, 20);
  ASSERT_FALSE(HasFatalFailure());
  auto t0 = std::chrono::steady_clock::now();

  Round(0);
  ASSERT_FALSE(HasFatalFailure());
  const size_t firstBytes = ResidentBytes();
  const size_t firstObjects = Object::LiveCount();
  // Handlers of the events that outlive every scene.
  auto handlers = [] {
    return CoinFly::onCoinLanded.Count() + LoadingScreenManager::onLoadingFinished.Count() +
           PlayerMover::onDisableCrossPromoWhenMoving.Count();
  };
  const size_t firstHandlers = handlers();
  size_t objects = firstObjects;
  for (int round = 1; round < ROUNDS; ++round) {
    Round(round);
    ASSERT_FALSE(HasFatalFailure());
    if (round % 10 == 9 || Object::LiveCount() != objects) {
      objects = Object::LiveCount();
      std::printf("after round %2d: %zu live objects, %.1f MB resident\n", round + 1, objects,
                  static_cast<double>(ResidentBytes()) / 1e6);
    }
  }
  const size_t lastBytes = ResidentBytes();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf(
      "%d rounds (%d scene changes) in %.1f s: resident %.1f MB after the first round, %.1f MB after the last; "
      "%zu live objects after the first, %zu after the last; %zu and %zu handlers of the run-long events\n",
      ROUNDS, ROUNDS * 10, seconds, static_cast<double>(firstBytes) / 1e6, static_cast<double>(lastBytes) / 1e6,
      firstObjects, Object::LiveCount(), firstHandlers, handlers());

  EXPECT_EQ(Object::LiveCount(), firstObjects) << "objects outlive their scenes";
  EXPECT_EQ(handlers(), firstHandlers) << "run-long events keep the handlers of scenes gone";
  EXPECT_LE(static_cast<double>(lastBytes), static_cast<double>(firstBytes) * (1.0 + RESIDENT_GROWTH))
      << "resident memory grew by more than 5 %";
}

}  // namespace
}  // namespace lumora
