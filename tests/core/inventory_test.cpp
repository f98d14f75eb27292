// The inventory: counts, limits, what is stored and what analytics hears.
#include <gtest/gtest.h>

#include "core/inventory_manager.h"
#include "core/unique_id.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "services/ga_events.h"
#include "support/headless_fixture.h"

#include <locale>

namespace lumora {
namespace {

// Gains and consumes resources and compares the places where a change shows: the count in memory,
// the "Inventory_" settings keys and the list of analytics events. SetUp creates the component and
// calls InitializeInventory, which reads the counts from the settings. A test that needs another
// starting count therefore writes the setting and calls it again. The tests at the end need no
// inventory and check how event names and object ids are built.
class InventoryTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    inventory = scene().Create("InventoryManager")->AddComponent<InventoryManager>();
    inventory->InitializeInventory();
  }
  InventoryManager* inventory = nullptr;
};

TEST_F(InventoryTest, AFreshInstallHoldsNothingAndOnlyTheElephantIsUnlocked) {
  for (ResourceType type : AllResourceTypes()) EXPECT_EQ(inventory->GetResourceAmmount(type), 0);
  EXPECT_EQ(InventoryManager::GetAllUnlockedAnimalTypes(), std::vector<ResourceType>{ResourceType::ELEPHANT});
  // The pick is random, so it is repeated; with one species unlocked each draw has to give that
  // one.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(InventoryManager::GetRandomUnlockedAnimalType(), ResourceType::ELEPHANT);
}

TEST_F(InventoryTest, AGainPastTheLargestCountStopsThereAndSaysSoBeforeTheGoldEvent) {
  // 999 below the largest 32-bit count, so a gain of 1000 goes over by exactly one.
  settings().SetInt("Inventory_GOLD", 2147483647 - 999);
  inventory->InitializeInventory();
  inventory->GainResource(1000, ResourceType::GOLD);
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::GOLD), 2147483647);
  const auto& events = services().analytics().events();
  ASSERT_EQ(events.size(), 2u);
  // The order matters here: the limit is reported first, then the gold total, which is already the
  // capped one.
  EXPECT_EQ(events[0].name, "MAX_GOLD_REACHED");
  EXPECT_FALSE(events[0].value.has_value());
  EXPECT_EQ(events[1].name, "PLAYER_GOLD");
  EXPECT_EQ(events[1].value, 2147483647.0);
  EXPECT_EQ(settings().GetInt("Inventory_GOLD"), 2147483647);
}

TEST_F(InventoryTest, TheLimitHoldsForAnimalsToo) {
  inventory->GainResource(2147483647, ResourceType::LION);
  inventory->GainResource(1, ResourceType::LION);
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::LION), 2147483647);
  // The event keeps its gold name for lions, and the two gains together send it once.
  EXPECT_EQ(AnalyticsCount("MAX_GOLD_REACHED"), 1);
  EXPECT_EQ(AnalyticsCount("PLAYER_GOLD"), 0);
}

TEST_F(InventoryTest, EveryChangeIsStoredAndSavedAtOnce) {
  struct Case {
    const char* label;
    int start, gain, consume, expected;
  };
  // Traced: 120 - 500 stops at 0, and 10 + 5 - 3 gives 12. A negative gain does not take away and
  // a negative consume does not add, so 9 stays 9.
  for (Case c : {Case{"consume more than held", 120, 0, 500, 0}, Case{"gain then consume", 10, 5, 3, 12},
                 Case{"gain of zero", 7, 0, 0, 7}, Case{"negative amounts change nothing", 9, -4, -4, 9}}) {
    SCOPED_TRACE(c.label);
    settings().SetInt("Inventory_GOLD", c.start);
    inventory->InitializeInventory();
    inventory->GainResource(c.gain, ResourceType::GOLD);
    inventory->ConsumeResource(c.consume, ResourceType::GOLD);
    EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::GOLD), c.expected);
    EXPECT_EQ(settings().GetInt("Inventory_GOLD"), c.expected);
    // Checked inside the loop: no change is left waiting, even when the amounts were zero or
    // negative.
    EXPECT_EQ(settings().pendingChanges(), 0u);
  }
}

TEST_F(InventoryTest, GainingGoldAlwaysReportsTheTotalEvenForZero) {
  inventory->GainResource(40, ResourceType::GOLD);
  inventory->GainResource(0, ResourceType::GOLD);
  const auto& events = services().analytics().events();
  ASSERT_EQ(events.size(), 2u);
  // The event carries the total, not the gain: the second gain was 0 and still reports 40.
  EXPECT_EQ(events[1].value, 40.0);
}

TEST_F(InventoryTest, AnAnimalGainWritesItsOwnKeyAndNoGoldEvent) {
  inventory->GainResource(2, ResourceType::LION);
  EXPECT_EQ(settings().GetInt("Inventory_LION"), 2);
  EXPECT_EQ(AnalyticsCount("PLAYER_GOLD"), 0);
}

TEST_F(InventoryTest, ASpeciesIsUnlockedByANonZeroFlag) {
  struct Case {
    const char* label;
    std::optional<int> flag;
    bool unlocked;
  };
  for (Case c : {Case{"flag 1", 1, true}, Case{"flag 0", 0, false}, Case{"no flag", std::nullopt, false}}) {
    SCOPED_TRACE(c.label);
    settings().DeleteKey("GIRAFFE");
    if (c.flag) settings().SetInt("GIRAFFE", *c.flag);
    auto unlocked = InventoryManager::GetAllUnlockedAnimalTypes();
    // Counting rather than searching also catches a species that is listed twice.
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), ResourceType::GIRAFFE), c.unlocked ? 1 : 0);
  }
}

TEST_F(InventoryTest, SpeciesPicturesAreLookedUpByLowerCaseName) {
  // Registered before InitializeInventory runs again, because that call looks the pictures up.
  Resources::Register("AnimalSprites/polarbear");
  inventory->InitializeInventory();
  EXPECT_EQ(Resources::NameOf(InventoryManager::GetAnimalTypeSprite(ResourceType::POLARBEAR)),
            "AnimalSprites/polarbear");
  EXPECT_FALSE(InventoryManager::GetAnimalTypeSprite(ResourceType::GOLD));
  // The path is built from the name alone; no picture is registered for this species.
  EXPECT_EQ(InventoryManager::AnimalSpritePath(ResourceType::ARCTICWOLF), "AnimalSprites/arcticwolf");
}

TEST(GAEventsTest, BuildersMakeTheNamesAnalyticsExpects) {
  EXPECT_EQ(GAEvents::UNLOCK_ENCLOSURE("LION"), "enclosure_LION");
  EXPECT_EQ(GAEvents::TRAVEL_TO_ZONE("SAVANA"), "Travel_SAVANA");
  EXPECT_EQ(GAEvents::TUTORIAL(1), "tutorial_1");
  EXPECT_EQ(GAEvents::NUMBER_OF_VISITORS(12), "numberOfVisitors_12");
  EXPECT_EQ(GAEvents::NUMBER_OF_ANIMALS(20, ResourceType::GIRAFFE), "numberOfAnimals20_GIRAFFE");
  // The argument is the count before the new animal, so 9 is the value that crosses the step.
  EXPECT_FALSE(GAEvents::CrossesAnimalStep(8));   // the 9th animal
  EXPECT_TRUE(GAEvents::CrossesAnimalStep(9));    // the 10th
  EXPECT_FALSE(GAEvents::CrossesAnimalStep(10));  // the 11th
}

// A device whose numbers use a decimal comma.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three digits: under this format 1523990 would print as 1.523.990.
  std::string do_grouping() const override { return "\3"; }
};

TEST(UniqueIdTest, TheIdIgnoresTheDeviceNumberFormat) {
  // The locale takes ownership of the facet, so it needs no delete.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // The number is the squared length of the position: 9 + 16 = 25, then 0.5 * 0.5 = 0.25 with a
  // point, then 1234.5 squared, 1523990.25, printed without its fraction.
  EXPECT_EQ(BuildUniqueId("Pen", {3, 0, 4}), "Pen25");
  EXPECT_EQ(BuildUniqueId("Pad", {0.5f, 0, 0}), "Pad0.25");
  EXPECT_EQ(BuildUniqueId("Boat", {1234.5f, 0, 0}), "Boat1523990");
  // The global locale belongs to the whole process, so later tests would otherwise print with
  // commas.
  std::locale::global(previous);
}

}  // namespace
}  // namespace lumora
