// Trips from the real zoo to the hunting biomes and back, through the game's own scene change:
// what the zoo holds when the keeper comes home (gold, pads, the boat, every feeder and pile
// moved only by the offline gains of the time away, the walkable mesh it had).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "content/travel_fixture.h"
#include "platform/engine/clock.h"
#include "player/ai_animal.h"

namespace lumora {
namespace {

using R = ResourceType;

// What one enclosure holds when the zoo is left, and what the time away must make of it.
struct Stock {
  ResourceType species;
  std::string id;
  int consumption = 0, incomePerVisitor = 0;
  int food = 0, pile = 0;  // as the zoo was left
  int home = 0;            // the pile once home
};

TEST_F(BiomeTripTest, ComingHomeFromEachBiomePaysOnlyTheOfflineGainsAndKeepsTheZooAsItWas) {
  StartZoo(3, 8);
  ASSERT_FALSE(HasFatalFailure());

  // The boat is upgraded by the keeper's gold (the first batch is free), and visitors pay the
  // elephants.
  Boat* boat = FindObjectOfType<Boat>();
  ASSERT_TRUE(boat);
  boat->UpgradeMaxVisitorNumber();
  boat->UpgradeMaxVisitorNumber();
  boat->UpgradeVisitorSpeed();
  const int maxVisitors = boat->GetMaxVisitorNumber();
  const int speed = boat->GetVisitorSpeed();
  ASSERT_GT(maxVisitors, 8) << "the upgrades were bought";
  ASSERT_GT(speed, Boat::MIN_VISITOR_SPEED_FACTOR);
  ASSERT_TRUE(StepUntil([this] { return PenOf(R::ELEPHANT)->currentGold > 0; }, 3 * 60 * 60))
      << "a visitor paid the elephants within three minutes";
  const int gold = Gold();
  ASSERT_LT(gold, START_GOLD) << "the upgrades were paid for";
  std::vector<std::string> unlockedPads;
  for (Ref<Platform> p : WorldManager::instance->platforms)
    if (p && p->unlocked) unlockedPads.push_back(p->gameObject()->name);
  ASSERT_EQ(unlockedPads.size(), boughtPads_.size());

  // Away a different time each trip: 20, 40, ... minutes.
  int64_t away = 0;
  for (SceneType biome : BIOMES) {
    SCOPED_TRACE(std::string("trip to ") + SceneName(biome));
    away += 20 * 60;
    const int unlocked = WorldManager::GetNumberOfUnlockedEnclosure();
    std::vector<Stock> stocks;
    for (Enclos* e : WorldManager::instance->GetAllActiveEnclos())
      stocks.push_back({e->GetAnimalType(), e->GetUniqueId(), e->totalFoodConsumption, e->currentIncomePerVisitor,
                        e->currentFoodCapacity, e->currentGold});
    ASSERT_EQ(stocks.size(), std::size(PENS)) << "every pen is open";

    ASSERT_TRUE(Travel(biome)) << "the biome comes up";
    EXPECT_EQ(FindObjectsOfType<AIAnimal>().size(), 8u) << "the biome is filled with its wild animals";
    StepSeconds(2.0);
    const NavigationStats before = engine().navigation().stats();
    for (const Stock& s : stocks) {
      EXPECT_EQ(settings().GetInt(s.id + Enclos::CURRENT_FOOD_PPREF, -1), s.food) << "stored as the zoo was left";
      EXPECT_EQ(settings().GetInt(s.id + Enclos::GOLD_PPREF, -1), s.pile) << "stored as the zoo was left";
    }

    // Home, exactly that long after the zoo was left, to the tick.
    std::optional<int64_t> left = GameManager::StoredLeaveDate();
    ASSERT_TRUE(left);
    Clock::SetFixedTicks(*left + away * Clock::TICKS_PER_SECOND);
    // The pens wake with their pads, a few frames in: the clock is held until they have
    // counted the time away.
    FindObjectOfType<GameManager>()->LoadScene(static_cast<int>(SceneType::ZOO));
    auto counted = [&stocks] {
      return std::all_of(stocks.begin(), stocks.end(), [](const Stock& s) {
        Enclos* pen = PenOf(s.species);
        return pen && pen->offlineEarningsDone;
      });
    };
    for (int i = 0; i < 10 && !counted(); ++i) engine().Frame(engine().config().fixedDeltaTime);
    ASSERT_EQ(ActiveScene().buildIndex(), static_cast<int>(SceneType::ZOO));
    ASSERT_TRUE(counted()) << "every pen counted the time away";

    // Every feeder and pile moved by the offline gains alone: the time away, as long as the food
    // lasted, at the full rate of a player who never left the game.
    const double visitsPerSecond = static_cast<double>(maxVisitors) / Boat::AVERAGE_DELAY_BETWEEN_VISITS / unlocked *
                                   (static_cast<double>(speed) / 100.0);
    for (Stock& s : stocks) {
      SCOPED_TRACE(std::string(NameOf(s.species)));
      Enclos* pen = PenOf(s.species);
      ASSERT_TRUE(pen);
      double t = static_cast<double>(away);
      if (s.consumption > 0) t = std::min(t, std::ceil(static_cast<double>(s.food) / s.consumption * 60.0));
      const int eaten = static_cast<int>(t * s.consumption / 60.0);
      EXPECT_EQ(pen->currentFoodCapacity, std::max(0, s.food - eaten));
      const double gain = std::ceil(t * visitsPerSecond * s.incomePerVisitor);
      EXPECT_NEAR(pen->offlineEarnings, gain, 1.0);  // single precision, as the game counts it
      EXPECT_EQ(pen->currentGold, s.pile + pen->offlineEarnings);
      s.home = pen->currentGold;
    }
    EXPECT_GT(PenOf(R::ELEPHANT)->offlineEarnings, 0);
    EXPECT_EQ(PenOf(R::GIRAFFE)->currentFoodCapacity, 0) << "the giraffes ate all they had";

    // Ready with the walkable mesh it had: none built again.
    ASSERT_TRUE(StepUntil([this] { return SceneReady(SceneType::ZOO); }, READY_FRAMES));
    StepSeconds(3.0);  // a welcome-back offer would be up by now
    const NavigationStats& after = engine().navigation().stats();
    EXPECT_EQ(after.rebuildsStarted, before.rebuildsStarted) << "coming home started a walkable-mesh rebuild";
    EXPECT_EQ(after.meshesRestored, before.meshesRestored + 1) << "the zoo was given back its mesh";
    EXPECT_TRUE(NavMesh::HasMesh());

    // Nothing claimed, nothing lost.
    EXPECT_EQ(Gold(), gold);
    for (const Stock& s : stocks) EXPECT_GE(PenOf(s.species)->currentGold, s.home) << NameOf(s.species);
    for (const std::string& id : boughtPads_) EXPECT_EQ(settings().GetInt(id, 0), Platform::UNLOCKED_PPREF_CODE);
    std::vector<std::string> stillUnlocked;
    for (Ref<Platform> p : WorldManager::instance->platforms)
      if (p && p->unlocked) stillUnlocked.push_back(p->gameObject()->name);
    EXPECT_EQ(stillUnlocked, unlockedPads);
    boat = FindObjectOfType<Boat>();
    ASSERT_TRUE(boat);
    EXPECT_EQ(boat->GetMaxVisitorNumber(), maxVisitors);
    EXPECT_EQ(WorldManager::GetNumberOfUnlockedEnclosure(), unlocked);
  }
}

}  // namespace
}  // namespace lumora
