// A hand-edited or damaged save: each stored key of a played zoo is written with bad values
// (text, empty, negative, 0, the int limits, a number beyond them) and the real zoo runs on it
// for a few hundred frames. Nothing hangs or crashes, and no gold, food or pile goes negative
// or past what its owner allows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "content/bootstrap.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "core/reset_statics.h"
#include "core/sdk_initializer.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/outside/outside_services.h"
#include "platform/store/stored_settings.h"
#include "support/temp_dir.h"
#include "visitors/boat.h"
#include "world/platform.h"
#include "tutorial/onboarding_manager.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {
namespace {

// Both values count ticks of 100 nanoseconds: an hour is 3600 s times 10,000,000 ticks, which
// gives the 36'000'000'000 of HOUR.
constexpr int64_t NOW = 639'336'240'000'000'000;  // 2026-12-23 12:00 local
constexpr int64_t HOUR = 36'000'000'000;
// Frames run on each damaged save before the checks, so that a bad value is not merely loaded but
// also used by the running zoo.
constexpr int RUN_FRAMES = 300;

// The played zoo the bad values go into; its ids are those of the real zoo's layout. Every key
// the game stores has its place in PlayedSave: a new stored key joins the list.
const std::string PEN = "Enclosure_ELEPHANT129";
// The pen's and the boat's ids are prefixes to which PlayedSave appends a field's suffix, while a
// pad's payment is stored under the bare id.
const std::string BOAT = "Boat5280.152";
const std::string PARTLY_PAID_PAD = "Pad_-1_082";
const std::string BOUGHT_PAD = "Pad_1_050";

using Cell = std::variant<int64_t, std::string>;

// The type of each cell matters as much as its value, since WriteSave stores an int64_t as an
// SQLite integer and a string as text. The leave date is a tick count kept as text, one hour
// before NOW, so the zoo starts with offline time to account for. One pad is 30 gold into its
// price and the other holds the unlocked code, which covers both states of a pad.
std::vector<std::pair<std::string, Cell>> PlayedSave() {
  return {
      {"Inventory_GOLD", int64_t{5000}},
      {"Inventory_ELEPHANT", int64_t{2}},
      {"Inventory_LION", int64_t{1}},
      {PEN + Enclos::NUMBER_OF_ANIMALS_PPREF, int64_t{2}},
      {PEN + Enclos::ADD_ANIMAL_UPGRADE_COUNT_PPREF, int64_t{2}},
      {PEN + Enclos::MAX_FOOD_PPREF, int64_t{2500}},
      {PEN + Enclos::INCREASE_FOOD_UPGRADE_COUNT_PPREF, int64_t{1}},
      {PEN + Enclos::CURRENT_FOOD_PPREF, int64_t{1500}},
      {PEN + Enclos::GOLD_PPREF, int64_t{40}},
      {BOAT + Boat::MAX_VISITOR_PPREF, int64_t{8}},
      {BOAT + Boat::MAX_VISITOR_UPGRADES_COUNT_PPREF, int64_t{2}},
      {BOAT + Boat::VISITOR_SPEED_PPREF, int64_t{105}},
      {BOAT + Boat::VISITOR_SPEED_UPGRADES_COUNT_PPREF, int64_t{1}},
      {PARTLY_PAID_PAD, int64_t{30}},
      {BOUGHT_PAD, int64_t{Platform::UNLOCKED_PPREF_CODE}},
      {GameManager::LAST_DATE_PPREF, std::to_string(NOW - HOUR)},
      {"ELEPHANT", int64_t{1}},
      {"LION", int64_t{1}},
      {"SOUND", int64_t{1}},
      {"HAPTICS", int64_t{1}},
      {"ABTESTING_INITIALIZED", int64_t{1}},
      {"FLOOR_PATTERN_TYPE", std::string("DEFAULT")},
      {"PLAYER_LOOK_TYPE", std::string("DEFAULT")},
      {"CART_UNLOCKED", int64_t{0}},
      {OnboardingManager::ONBOARDING_DONE_PPREF, int64_t{1}},
  };
}

// Each label names its case in a failure's trace. The values go wrong in different ways: INT_MAX
// and INT_MIN still fit an int but overflow at the next addition or subtraction, while
// 1'000'000'000'000 fits only 64 bits and would turn into -727379968 if cut to 32. The long
// negative text also fits a 64-bit integer but lies far below INT_MIN. The two zeros differ only
// in the type of their cell.
std::vector<std::pair<const char*, Cell>> BadValues() {
  return {
      {"text", std::string("lots")},
      {"empty", std::string("")},
      {"negative", int64_t{-8}},
      {"zero", int64_t{0}},
      {"the largest int", int64_t{INT_MAX}},
      {"the smallest int", int64_t{INT_MIN}},
      {"huge", int64_t{1'000'000'000'000}},
      {"hugely negative text", std::string("-8602016068854775808")},
      {"zero as text", std::string("0")},
  };
}

// Writes the played save with one key replaced, as SQLite cells, the way a hand edit would.
void WriteSave(const std::filesystem::path& file, const std::string& badKey, const Cell& bad) {
  {
    // The store is opened first so that the settings table exists for the INSERT below. The inner
    // scope closes it again before SQLite opens the same file directly.
    auto opened = StoredSettings::Open(file);
    ASSERT_TRUE(opened.store) << opened.message;
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* put = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &put, nullptr),
            SQLITE_OK);
  // The pair is taken by copy, so the value can be swapped without touching anything else. An
  // empty badKey matches no stored key and leaves the played save whole.
  for (auto [key, value] : PlayedSave()) {
    if (key == badKey) value = bad;
    // SQLITE_TRANSIENT makes SQLite copy the text. The bindings outlive the strings of this pass,
    // because sqlite3_reset does not clear them.
    sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The variant's alternative picks the bind call, so a bad value may change the cell's type as
    // well: "lots" lands as text where the game stored a number.
    if (const int64_t* i = std::get_if<int64_t>(&value))
      sqlite3_bind_int64(put, 2, *i);
    else
      sqlite3_bind_text(put, 2, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(put), SQLITE_DONE) << key;
    // A statement must be reset after it has been stepped before new values can be bound for the
    // next row.
    sqlite3_reset(put);
  }
  // The statement goes before the connection, as sqlite3_close refuses to close while a prepared
  // statement is still open.
  sqlite3_finalize(put);
  sqlite3_close(db);
}

// Owns one running zoo at a time. StartZoo and StopZoo are called in pairs, several times within
// one test, so whatever is global has to be put back on both sides.
class StoredValuesZoo : public ::testing::Test {
 protected:
  // The zoo on the save in that file, its scene loaded and the SDK ready.
  void StartZoo(const std::filesystem::path& file) {
    // Statics, clock and random state are set before anything is built, so each start sees the
    // same world whatever ran earlier. With the clock fixed at NOW, an intact leave date lies
    // exactly one hour back.
    ResetStatics();
    Clock::Reset();
    Clock::SetFixedTicks(NOW);
    Random::InitState(2026);
    auto opened = StoredSettings::Open(file);
    ASSERT_TRUE(opened.store) << opened.message;
    // The engine receives the settings and the services by reference or pointer, so the fixture
    // keeps them alive as members.
    settings_ = std::move(opened.store);
    services_ = SimulatedServices::InMemory();
    engine_ = std::make_unique<Engine>(*settings_, services_->view());
    engine_->AddSystem(services_.get());
    RegisterScenes(engine_->scenes());
    Bootstrap(*engine_);
    // Set before the scene loads, so that the zoo's objects find the SDK ready from their first
    // frame.
    SDKInitializer::isOrvaneSDKReady = true;
    engine_->LoadSceneNow(0);
  }

  void StopZoo() {
    // The teardown runs against the order of construction: the engine goes before the services and
    // settings it refers to, and the statics are reset once its objects are gone.
    engine_->Quit();
    engine_.reset();
    services_.reset();
    settings_.reset();
    ResetStatics();
    Clock::Reset();
  }

  // The fixed clock stands still by itself, so it is moved by one frame's time after each frame to
  // keep game time and clock in step.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_->Frame(engine_->config().fixedDeltaTime);
      Clock::AdvanceFixedSeconds(engine_->config().fixedDeltaTime);
    }
  }

  // What the zoo holds now, against what its owners allow.
  void ExpectSound() {
    auto* inventory = FindObjectOfType<InventoryManager>();
    ASSERT_NE(inventory, nullptr);
    for (const auto& [type, count] : inventory->resources) EXPECT_GE(count, 0) << NameOf(type);
    for (Enclos* e : FindObjectsOfType<Enclos>()) {
      SCOPED_TRACE(e->GetUniqueId());
      EXPECT_GE(e->GetCurrentGold(), 0);
      EXPECT_GE(e->GetCurrentFood(), 0);
      // Together with the next two checks this forms a chain: food lies between 0 and the pen's
      // capacity, and the capacity between the game's own limits, whatever was stored for either.
      EXPECT_LE(e->GetCurrentFood(), e->GetMaxFoodCapacity());
      EXPECT_GE(e->GetMaxFoodCapacity(), Enclos::FOOD_MINIMAL_CAPACITY);
      EXPECT_LE(e->GetMaxFoodCapacity(), Enclos::FOOD_MAXIMAL_CAPACITY);
      EXPECT_GE(e->numberOfAnimals, 0);
      EXPECT_GE(e->GetCurrentIncomePerVisitor(), 0);
      EXPECT_GE(e->GetTheoricalMaxGold(), 0);
      EXPECT_GE(e->offlineEarnings, 0);
    }
    for (Boat* b : FindObjectsOfType<Boat>()) {
      EXPECT_GE(b->maxVisitorNumber, 0);
      EXPECT_LE(b->maxVisitorNumber, Boat::MAX_VISITORS);
      EXPECT_GE(b->currentVisitorSpeedFactor, Boat::MIN_VISITOR_SPEED_FACTOR);
      EXPECT_LE(b->currentVisitorSpeedFactor, Boat::MAX_VISITOR_SPEED);
      EXPECT_LE(b->currentVisitorNumber, Boat::MAX_VISITORS);
    }
    for (Platform* p : FindObjectsOfType<Platform>(true)) {
      // The unlocked code is the lower bound, so a bought pad passes. The upper bound is the
      // price, or 0 for a pad whose initial cost is negative.
      EXPECT_GE(p->currentUserPayment, Platform::UNLOCKED_PPREF_CODE) << p->GetUniqueId();
      EXPECT_LE(p->currentUserPayment, std::max(0, p->initialCost)) << p->GetUniqueId();
    }
  }

  // Members are destroyed in reverse order, so the engine still goes first when a failed assertion
  // leaves the test before StopZoo.
  std::unique_ptr<StoredSettings> settings_;
  std::unique_ptr<SimulatedServices> services_;
  std::unique_ptr<Engine> engine_;
};

// The parameter is the key to damage. The plain fixture stays separate so that the layout test
// below can use it without one.
class StoredValuesTest : public StoredValuesZoo, public ::testing::WithParamInterface<std::string> {};

// One test for each of the 25 keys, with nine bad values in each. A value gets its own directory,
// save and zoo, so no damage carries over to the next.
TEST_P(StoredValuesTest, TheZooRunsSoundlyOnEveryBadValueOfTheKey) {
  const std::string key = GetParam();
  for (const auto& [label, bad] : BadValues()) {
    SCOPED_TRACE(label);
    test::TempDir dir;
    const auto file = dir.path() / "settings.db";
    WriteSave(file, key, bad);
    StartZoo(file);
    // A failed ASSERT in a helper returns from that helper alone, so the test has to ask for it
    // here before stepping a zoo that may not exist.
    ASSERT_FALSE(HasFatalFailure());
    Step(RUN_FRAMES);
    // Without this check a zoo that failed to build could pass, as the loops over pens, boats and
    // pads would find nothing to test.
    ASSERT_TRUE(WorldManager::instance && WorldManager::instance->initialized) << "the zoo came up";
    ExpectSound();
    StopZoo();
  }
}

// The played save's ids are the real zoo's: a layout that moved them would test nothing.
TEST_F(StoredValuesZoo, ThePlayedSavesIdsAreTheZoosOwn) {
  test::TempDir dir;
  // The empty key matches nothing, so this is the played save undamaged.
  WriteSave(dir.path() / "settings.db", "", int64_t{0});
  StartZoo(dir.path() / "settings.db");
  Step(2);
  std::vector<std::string> ids;
  // Inactive objects are included, so an id counts even if its pen or pad has not woken yet.
  for (Enclos* e : FindObjectsOfType<Enclos>(true)) ids.push_back(e->GetUniqueId());
  for (Boat* b : FindObjectsOfType<Boat>(true)) ids.push_back(b->GetUniqueId());
  for (Platform* p : FindObjectsOfType<Platform>(true)) ids.push_back(p->GetUniqueId());
  for (const std::string& id : {PEN, BOAT, PARTLY_PAID_PAD, BOUGHT_PAD})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  StopZoo();
}

// Derived from the played save, so a key added there is tested without further change.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : PlayedSave()) keys.push_back(key);
  return keys;
}

// GoogleTest accepts only letters, digits and underscores in a test name: "Pad_-1_082" becomes
// "Pad__1_082". The cast is needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Save, StoredValuesTest, ::testing::ValuesIn(Keys()), [](const auto& info) {
  std::string name;
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace lumora
