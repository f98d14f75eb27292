// The enclosure: its first state, food running down by the minute, animals and their
// milestones, the wandering animals, the capacity upgrades, feeding, and the keeper walking in.
#include <gtest/gtest.h>

#include <numeric>

#include "services/ga_events.h"
#include "zoo/pen_scene.h"

namespace lumora::test {
namespace {

using EnclosTest = PenScene;

// The two animals are stored before Build, because the enclosure reads its herd when it starts.
// They also fix the later income: 10 gold for each animal makes 20 per visitor.
TEST_F(EnclosTest, ANewEnclosureIsEmptyAndVisitorsPayNothingUntilFed) {
  Store(Enclos::NUMBER_OF_ANIMALS_PPREF, 2);
  Build();
  Walk(keeper, PEN_AT);
  ASSERT_TRUE(panel->IsShown());
  EXPECT_EQ(enclos->GetCurrentFood(), 0);
  EXPECT_EQ(enclos->GetMaxFoodCapacity(), 2000);
  EXPECT_EQ(enclos->increaseFoodUpgradeCount, 0);
  EXPECT_EQ(enclos->GetIncreaseMaxFoodPrice(), 50);
  EXPECT_EQ(enclos->GetCurrentGold(), 0);
  EXPECT_EQ(ShownBills(), 0);
  EXPECT_TRUE(enclos->outOfFoodSignSprite->activeSelf());
  // Even with no food the mesh keeps a minimum height instead of shrinking to zero.
  EXPECT_FLOAT_EQ(foodMesh->transform.localScale.y, Enclos::MIN_FOOD_MESH_SCALE);

  enclos->GenerateGold();
  EXPECT_EQ(enclos->GetCurrentGold(), 0) << "an empty feeder earns nothing";

  // Filling is the only thing changed between the two calls of GenerateGold, so the gold that
  // follows is owed to the food alone.
  enclos->ForceFullFood();
  Step();
  EXPECT_FALSE(enclos->outOfFoodSignSprite->activeSelf());
  EXPECT_EQ(foodMesh->transform.localScale, glm::vec3(1.0f));
  enclos->GenerateGold();
  EXPECT_EQ(enclos->GetCurrentGold(), 20);
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_GOLD", -1), 20);
  EXPECT_EQ(ShownBills(), 1);
}

// Five animals eat 5 a minute from a stock of 12, which leaves 7, then 2, then 0 rather than -3.
// The routine is still running when the food reaches 0 and ends at the following tick, which is
// why 0 appears twice in the table.
TEST_F(EnclosTest, FoodDropsEachMinuteAndTheRoutineEndsOnceEmpty) {
  Build(5, 12);
  struct Tick {
    int food;
    bool running;
  };
  StepSeconds(59.5);
  EXPECT_EQ(enclos->GetCurrentFood(), 12) << "the first meal comes a full minute in";
  StepSeconds(0.5);
  int minute = 1;
  for (Tick tick : {Tick{7, true}, Tick{2, true}, Tick{0, true}, Tick{0, false}}) {
    SCOPED_TRACE(minute);
    // Two extra frames carry the clock safely past the full minute, so rounding in the summed
    // frame times cannot decide the result.
    Step(2);
    EXPECT_EQ(enclos->GetCurrentFood(), tick.food);
    EXPECT_EQ(enclos->IsFeedingRoutineRunning(), tick.running);
    StepSeconds(60);
    ++minute;
  }
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_CURRENT_FOOD", -1), 12) << "ticks do not store the food";
  EXPECT_TRUE(enclos->outOfFoodSignSprite->activeSelf());

  enclos->ForceFullFood();
  EXPECT_TRUE(enclos->IsFeedingRoutineRunning()) << "a refill starts the meals again";
}

TEST_F(EnclosTest, AddingAnAnimalNeedsACarriedOneAndIsStored) {
  Build();
  // Taps are compared as a difference, so any given before the first call do not matter.
  int tapsBefore = Taps();
  enclos->AddAnimal(false);
  EXPECT_EQ(enclos->numberOfAnimals, 0) << "no animal carried";
  EXPECT_EQ(audio.PlayCount("Upgrade"), 0);

  // The carried animal is what pays here: it leaves the inventory as the herd grows. With true as
  // the argument, as in the milestone test, none has to be carried.
  inventory->GainResource(1, ResourceType::ELEPHANT);
  enclos->AddAnimal(false);
  EXPECT_EQ(enclos->numberOfAnimals, 1);
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::ELEPHANT), 0);
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_NUMBER_OF_ANIMALS", -1), 1);
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_ADD_ANIMAL_UPGRADE_COUNT", -1), 1);
  EXPECT_EQ(enclos->GetCurrentIncomePerVisitor(), 10);
  EXPECT_EQ(enclos->GetCurrentFoodConsumption(), 1);
  EXPECT_EQ(audio.PlayCount("Upgrade"), 1);
  EXPECT_EQ(Taps() - tapsBefore, 1);
  EXPECT_TRUE(panel->IsShown()) << "the panel is refreshed with the new count";
}

TEST_F(EnclosTest, EveryTenthAnimalSendsOneMilestoneEvent) {
  Build();
  // The event's name contains the count, so each milestone can be counted separately and a wrong
  // one, such as 9 or 11, would show up under its own name.
  auto event = [&](int n) { return AnalyticsCount(GAEvents::NUMBER_OF_ANIMALS(n, ResourceType::ELEPHANT)); };
  for (int i = 0; i < 9; ++i) enclos->AddAnimal(true);
  EXPECT_EQ(event(9), 0);
  enclos->AddAnimal(true);
  EXPECT_EQ(event(10), 1);
  enclos->AddAnimal(true);
  EXPECT_EQ(event(11), 0);
  // Eleven animals are there already, and nine more bring the herd to exactly 20.
  for (int i = 11; i < 20; ++i) enclos->AddAnimal(true);
  EXPECT_EQ(event(20), 1);
  EXPECT_EQ(event(10), 1) << "an earlier milestone is not sent again";
}

TEST_F(EnclosTest, AtMostThreeAnimalsWanderWhateverTheCount) {
  Build();
  for (int i = 0; i < 3; ++i) enclos->AddAnimal(true);
  Step();
  EXPECT_EQ(Wanderers(), 3);
  // The limit concerns the visible animals alone. Income and food consumption go on following the
  // full count: four animals earn 40 and eat 4.
  enclos->AddAnimal(true);
  Step();
  EXPECT_EQ(Wanderers(), 3) << "a fourth animal has no wanderer of its own";
  EXPECT_EQ(enclos->GetCurrentIncomePerVisitor(), 40);
  EXPECT_EQ(enclos->totalFoodConsumption, 4);
}

// The forced animal changes the count in memory while the stored one stays at 5, so it would be
// missing after the next load.
TEST_F(EnclosTest, AStoredHerdComesBackWithThreeWanderersAndAForcedAnimalIsNotStored) {
  Build(5, 100);
  Step();
  EXPECT_EQ(Wanderers(), 3);
  enclos->ForceAddAnimal();
  EXPECT_EQ(enclos->numberOfAnimals, 6);
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_NUMBER_OF_ANIMALS", -1), 5);
}

TEST_F(EnclosTest, TwentyCapacityUpgradesReach12000AndThenNoMore) {
  Build(1, 300);
  // The sum takes the type of its starting value, hence the 64-bit zero.
  int64_t total = std::accumulate(Enclos::INCREASE_MAX_FOOD_UPGRADE_PRICES.begin(),
                                  Enclos::INCREASE_MAX_FOOD_UPGRADE_PRICES.end(), int64_t{0});
  inventory->GainResource(49, ResourceType::GOLD);
  enclos->IncreaseMaxFood();
  EXPECT_EQ(enclos->GetMaxFoodCapacity(), 2000) << "49 gold cannot pay 50";
  EXPECT_EQ(Gold(), 49);

  // The 49 gold already held is subtracted, so the purse holds the price of all twenty levels plus
  // 1000. Exactly 1000 must then be left at the end.
  inventory->GainResource(static_cast<int>(total) - 49 + 1000, ResourceType::GOLD);
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE(level);
    int before = Gold();
    EXPECT_EQ(enclos->GetIncreaseMaxFoodPrice(), Enclos::INCREASE_MAX_FOOD_UPGRADE_PRICES[static_cast<size_t>(level)]);
    enclos->IncreaseMaxFood();
    EXPECT_EQ(before - Gold(), Enclos::INCREASE_MAX_FOOD_UPGRADE_PRICES[static_cast<size_t>(level)]);
  }
  // Twenty levels add 10000 to the initial 2000, or 500 a level on average.
  EXPECT_EQ(enclos->GetMaxFoodCapacity(), 12000);
  EXPECT_EQ(enclos->increaseFoodUpgradeCount, 20);
  // A price of -1 marks that there is nothing left to buy; callers must not treat it as an amount.
  EXPECT_EQ(enclos->GetIncreaseMaxFoodPrice(), -1);
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(enclos->GetCurrentFood(), 300) << "an upgrade adds room, not food";
  // The food fills 0.025 of the new capacity, so the mesh shows its minimum height instead.
  EXPECT_FLOAT_EQ(foodMesh->transform.localScale.y, Enclos::MIN_FOOD_MESH_SCALE) << "300 of 12000 is below the floor";

  // There is still gold in the purse, so this purchase is refused because the levels have run out.
  // The sound count of 20 below shows that both refused attempts stayed silent.
  enclos->IncreaseMaxFood();
  EXPECT_EQ(enclos->GetMaxFoodCapacity(), 12000) << "sold out";
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_MAX_FOOD", -1), 12000);
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_INCREASE_FOOD_UPGRADE_COUNT", -1), 20);
  EXPECT_EQ(audio.PlayCount("Upgrade"), 20);
}

TEST_F(EnclosTest, AnEmptyFeederTakesAHundredStepsAndFillingPausesTheMeals) {
  Build(3);
  enclos->StartFillingFood();
  EXPECT_FALSE(enclos->IsFeedingRoutineRunning());
  EXPECT_FALSE(panel->IsShown());
  int steps = 0;
  // The limit of 1000 turns a feeder that never fills into a failed check instead of an endless
  // loop. Going from 0 to 2000 in 100 steps makes 20 food a step on average.
  while (!enclos->IsFullOfFood() && steps < 1000) {
    enclos->AddFood();
    ++steps;
  }
  EXPECT_EQ(steps, 100);
  EXPECT_EQ(enclos->GetCurrentFood(), 2000);
  enclos->AddFood();
  EXPECT_EQ(enclos->GetCurrentFood(), 2000) << "capped at the capacity";

  // Ending undoes what starting did: the meals resume and the panel returns. The food is in the
  // settings by then, unlike the food eaten by the minute.
  enclos->EndFillingFood();
  EXPECT_TRUE(enclos->IsFeedingRoutineRunning());
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_CURRENT_FOOD", -1), 2000);

  // The request is turned down before the meals are paused, so a full enclosure does not get stuck
  // in the filling state.
  enclos->StartFillingFood();
  EXPECT_TRUE(enclos->IsFeedingRoutineRunning()) << "a full feeder cannot be filled";
}

TEST_F(EnclosTest, ClaimingFromThePanelPaysThePileOnce) {
  // Two animals, no food and a pile of 140 gold: claiming depends on the pile and works with an
  // empty feeder.
  Build(2, 0, 140);
  int tapsBefore = Taps();
  enclos->ClaimGold();
  EXPECT_EQ(Gold(), 140);
  EXPECT_EQ(enclos->GetCurrentGold(), 0);
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_GOLD", -1), 0);
  EXPECT_EQ(audio.PlayCount("CollectCash"), 1);
  EXPECT_EQ(Taps() - tapsBefore, 1);
  // The pile was set to 0 by the first claim, so a double tap neither pays twice nor plays the
  // sound again.
  enclos->ClaimGold();
  EXPECT_EQ(audio.PlayCount("CollectCash"), 1) << "an empty pile claims nothing";
}

TEST_F(EnclosTest, OnlyTheKeeperWalkingInOpensThePanelAndStopsTheKeeper) {
  Build(1, 500);
  // The stray goes first, while the panel is still closed; after the keeper's visit an open panel
  // would say nothing about who opened it.
  Walk(stray, PEN_AT);
  EXPECT_FALSE(panel->IsShown()) << "a visitor is not the keeper";
  EXPECT_EQ(keeperManager->GetGamePhase(), GamePhase::NORMAL);

  Walk(keeper, PEN_AT);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(keeperManager->GetGamePhase(), GamePhase::LOCKED);
  EXPECT_EQ(panel->currentEnclosureAnimalType, ResourceType::ELEPHANT);
}

}  // namespace
}  // namespace lumora::test
