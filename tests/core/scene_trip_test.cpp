// Trips between the zoo and a hunting scene: what the flight home pays for the time away.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/game_manager.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "support/headless_fixture.h"
#include "visitors/boat.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {
namespace {

constexpr int64_t TEN_HOURS = 36000LL * Clock::TICKS_PER_SECOND;

struct Trip {
  const char* label;
  bool startInZoo;
  bool loseFocusInZoo;    // and regain it, before leaving
  bool loseFocusInBiome;  // and regain it ten hours later
  int paid;
};
void PrintTo(const Trip& trip, std::ostream* out) { *out << trip.label; }

class SceneTripTest : public HeadlessFixture, public ::testing::WithParamInterface<Trip> {
 protected:
  // The zoo of the income example: 2 animals and 1500 food in "Pen" (keys "Pen25"), a second
  // unlocked enclosure and a boat of 8 visitors at speed 100 (keys "Boat1600"). Ten hours away
  // count 36000 s, as long as the food lasts 45000 s; a tenth of the visits pays 7200.
  SceneTripTest() {
    settings().SetInt("Pen25_NUMBER_OF_ANIMALS", 2);
    settings().SetInt("Pen25_CURRENT_FOOD", 1500);
    settings().SetInt("LION", 1);
    settings().SetInt("Boat1600_MAX_VISITOR", 8);
    engine().scenes().Register(static_cast<int>(SceneType::ZOO), "Zoo", [](Scene& s) {
      s.Create("GameManager")->AddComponent<GameManager>();
      GameObject* world = s.Create("WorldManager");
      world->AddComponent<WorldManager>();
      GameObject* boat = s.Create("Boat");
      boat->transform.localPosition = {0, 0, -40};
      boat->AddComponent<Boat>();
      GameObject* other = s.Create("Other", world);
      other->transform.localPosition = {10, 0, 0};
      other->AddComponent<Enclos>()->animalType = ResourceType::LION;
      GameObject* pen = s.Create("Pen", world);
      pen->transform.localPosition = {3, 0, 4};
      pen->AddComponent<Enclos>();
    });
    engine().scenes().Register(static_cast<int>(SceneType::FOREST), "Forest",
                               [](Scene& s) { s.Create("GameManager")->AddComponent<GameManager>(); });
  }

  GameManager* game() { return ActiveScene().FindObjectOfType<GameManager>(); }
  void LoseAndRegainFocus() {
    input().QueueFocus(false);
    Step();
    input().QueueFocus(true);
    Step();
  }
};

TEST_P(SceneTripTest, TheFlightHomePaysTheFullOfflineIncomeOnlyWithoutAFocusLossSinceTheZooWasLeft) {
  const Trip& trip = GetParam();
  if (trip.startInZoo) {
    engine().LoadSceneNow(static_cast<int>(SceneType::ZOO));
    Step();
    if (trip.loseFocusInZoo) LoseAndRegainFocus();
    game()->LoadScene(static_cast<int>(SceneType::FOREST));
  } else {
    // The zoo was left for the last time in an earlier run.
    settings().SetString(GameManager::LAST_DATE_PPREF, std::to_string(Clock::NowTicks()));
    engine().LoadSceneNow(static_cast<int>(SceneType::FOREST));
  }
  Step();
  ASSERT_EQ(ActiveScene().buildIndex(), static_cast<int>(SceneType::FOREST));
  if (trip.loseFocusInBiome) LoseAndRegainFocus();

  // Ten hours after the zoo was left, to the tick, as the zoo comes up.
  int pile = settings().GetInt("Pen25_GOLD", 0);
  Clock::SetFixedTicks(std::stoll(settings().GetString(GameManager::LAST_DATE_PPREF)) + TEN_HOURS);
  game()->LoadScene(static_cast<int>(SceneType::ZOO));
  Step();
  ASSERT_EQ(ActiveScene().buildIndex(), static_cast<int>(SceneType::ZOO));
  Enclos* pen = ActiveScene().Find("Pen")->GetComponent<Enclos>();
  EXPECT_EQ(pen->offlineEarnings, trip.paid);
  EXPECT_EQ(settings().GetInt("Pen25_GOLD"), pile + trip.paid);
  EXPECT_EQ(pen->currentFoodCapacity, 300);
}

INSTANTIATE_TEST_SUITE_P(Trips, SceneTripTest,
                         ::testing::Values(Trip{"NoFocusLoss", true, false, false, 72000},
                                           Trip{"FocusLostInTheBiome", true, false, true, 7200},
                                           Trip{"FocusLostInTheZooBeforeLeavingIt", true, true, false, 72000},
                                           Trip{"RunBeganInTheBiome", false, false, false, 7200}),
                         [](const ::testing::TestParamInfo<Trip>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace lumora
