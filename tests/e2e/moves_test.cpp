// Every move of value is saved whole: the economy bot makes each kind of move in the real
// binary (animals into a pen, feeders filled, upgrades, visitor payments, piles claimed at the
// table and from the panel, a pad paid in part and bought), with every committed save traced.
// Each save must keep the zoo's books balanced, what the bot saw must already be durable, and
// a run killed at any moment must leave a store equal to the state after one of those saves.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "core/game_manager.h"
#include "e2e/db.h"
#include "e2e/process.h"
#include "visitors/boat.h"
#include "zoo/enclos.h"

namespace lumora::e2e {
namespace {

using State = std::map<std::string, std::string>;

// One traced save: what it wrote and deleted.
struct Commit {
  State written;
  std::vector<std::string> deleted;
};

// The run's stdout in order: saves, and the bot's lines with the state they were said in.
struct Trace {
  std::vector<Commit> commits;
  std::vector<std::pair<std::string, State>> said;  // a bot line, and the durable state then
  size_t lines = 0;
};

const std::vector<std::string> ECONOMY_RUN = {"--headless", "--bot", "economy", "--trace-saves", "--seed", "12"};

std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> parts;
  std::istringstream in(line);
  std::string part;
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

void Apply(State& state, const Commit& c) {
  for (const auto& [k, v] : c.written) state[k] = v;
  for (const std::string& k : c.deleted) state.erase(k);
}

Trace ReadTrace(const std::string& out) {
  Trace trace;
  State state;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    ++trace.lines;
    if (line.rfind("saved", 0) == 0) {
      Commit c;
      std::vector<std::string> parts = Split(line, '\t');
      for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].starts_with('-')) {
          c.deleted.push_back(parts[i].substr(1));
        } else if (size_t eq = parts[i].find('='); eq != std::string::npos) {
          c.written[parts[i].substr(0, eq)] = parts[i].substr(eq + 1);
        }
      }
      Apply(state, c);
      trace.commits.push_back(std::move(c));
    } else if (line.rfind("bot: ", 0) == 0) {
      trace.said.emplace_back(line.substr(5), state);
    }
  }
  return trace;
}

// The placed objects, from the read-only dump of a save.
struct Zoo {
  std::vector<std::string> pads;
  std::vector<std::string> enclosures;
  std::string boat;
};

Zoo ReadZoo(const std::string& dataDir) {
  Finished dump = RunGame({"--dump-save", "--data-dir", dataDir});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  Zoo zoo;
  std::istringstream in(dump.out);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> parts = Split(line, '\t');
    if (parts.size() < 2) continue;
    if (parts[0] == "pad") zoo.pads.push_back(parts[1]);
    if (parts[0] == "enclosure") zoo.enclosures.push_back(parts[1]);
    if (parts[0] == "boat") zoo.boat = parts[1];
  }
  return zoo;
}

long long Int(const State& s, const std::string& key, long long otherwise = 0) {
  auto it = s.find(key);
  return it == s.end() ? otherwise : std::stoll(it->second);
}

template <size_t N>
long long Spent(const std::array<int, N>& prices, long long levels) {
  long long sum = 0;
  for (long long i = 0; i < levels; ++i) sum += prices[static_cast<size_t>(std::min<long long>(i, N - 1))];
  return sum;
}

// The zoo's books: every gold coin and every animal the player owns, wherever it is stored.
class Books {
 public:
  explicit Books(Zoo zoo) : zoo_(std::move(zoo)) {}

  // A pad's key turns to -1 once bought: its price is what it held just before.
  void Learn(const State& before, const State& after) {
    for (const std::string& pad : zoo_.pads)
      if (Int(after, pad) == -1 && Int(before, pad) != -1) prices_[pad] = Int(before, pad);
  }

  long long Gold(const State& s) const {
    long long gold = Int(s, "Inventory_GOLD");
    for (const std::string& e : zoo_.enclosures) {
      gold += Int(s, e + Enclos::GOLD_PPREF);
      gold += Spent(Enclos::INCREASE_MAX_FOOD_UPGRADE_PRICES, Int(s, e + Enclos::INCREASE_FOOD_UPGRADE_COUNT_PPREF));
    }
    for (const std::string& pad : zoo_.pads) {
      long long paid = Int(s, pad);
      gold += paid == -1 ? prices_.at(pad) : paid;
    }
    gold += Spent(Boat::MAX_VISITOR_NUMBER_PRICES, Int(s, zoo_.boat + Boat::MAX_VISITOR_UPGRADES_COUNT_PPREF));
    gold += Spent(Boat::VISITOR_SPEED_PRICES, Int(s, zoo_.boat + Boat::VISITOR_SPEED_UPGRADES_COUNT_PPREF));
    return gold;
  }

  long long Animals(const State& s) const {
    long long animals = 0;
    for (const auto& [k, v] : s)
      if (k.starts_with("Inventory_") && k != "Inventory_GOLD") animals += std::stoll(v);
    for (const std::string& e : zoo_.enclosures) animals += Int(s, e + Enclos::NUMBER_OF_ANIMALS_PPREF);
    return animals;
  }

  bool IsPile(const std::string& key) const {
    for (const std::string& e : zoo_.enclosures)
      if (key == e + Enclos::GOLD_PPREF) return true;
    return false;
  }

  // The values that move together: each upgrade's level with what it raised, each pen's
  // animals with the count of animals put in, food within the feeder, nothing negative.
  std::vector<std::string> Mixes(const State& s) const {
    std::vector<std::string> found;
    for (const std::string& e : zoo_.enclosures) {
      long long levels = Int(s, e + Enclos::INCREASE_FOOD_UPGRADE_COUNT_PPREF);
      long long capacity = Int(s, e + Enclos::MAX_FOOD_PPREF, Enclos::FOOD_MINIMAL_CAPACITY);
      if (capacity != Enclos::FOOD_MINIMAL_CAPACITY + Enclos::MAX_FOOD_INCREASE_PER_UPGRADE * levels)
        found.push_back(fmt::format("{}: feeder capacity {} after {} upgrades", e, capacity, levels));
      if (Int(s, e + Enclos::ADD_ANIMAL_UPGRADE_COUNT_PPREF) != Int(s, e + Enclos::NUMBER_OF_ANIMALS_PPREF))
        found.push_back(fmt::format("{}: {} animals after {} put in", e, Int(s, e + Enclos::NUMBER_OF_ANIMALS_PPREF),
                                    Int(s, e + Enclos::ADD_ANIMAL_UPGRADE_COUNT_PPREF)));
      long long food = Int(s, e + Enclos::CURRENT_FOOD_PPREF);
      if (food < 0 || food > capacity) found.push_back(fmt::format("{}: food {} of {}", e, food, capacity));
    }
    const std::string& b = zoo_.boat;
    long long batches = Int(s, b + Boat::MAX_VISITOR_UPGRADES_COUNT_PPREF);
    if (Int(s, b + Boat::MAX_VISITOR_PPREF) != 4 * batches)
      found.push_back(fmt::format("boat: {} visitors after {} upgrades", Int(s, b + Boat::MAX_VISITOR_PPREF), batches));
    long long speedLevels = Int(s, b + Boat::VISITOR_SPEED_UPGRADES_COUNT_PPREF);
    long long speed = Int(s, b + Boat::VISITOR_SPEED_PPREF, Boat::MIN_VISITOR_SPEED_FACTOR);
    if (speed != Boat::MIN_VISITOR_SPEED_FACTOR + Boat::SPEED_FACTOR_GAIN_PER_UPGRADE * speedLevels)
      found.push_back(fmt::format("boat: speed {} after {} upgrades", speed, speedLevels));
    for (const auto& [k, v] : s)
      if (k != GameManager::LAST_DATE_PPREF && !v.empty() && (std::isdigit(v[0]) || v[0] == '-') && std::stoll(v) < -1)
        found.push_back(fmt::format("{} = {}", k, v));
    return found;
  }

 private:
  Zoo zoo_;
  std::map<std::string, long long> prices_;
};

State WithoutDate(State s) {
  s.erase(GameManager::LAST_DATE_PPREF);
  return s;
}

State ReadStore(const std::string& file) {
  State s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        s[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return s;
}

std::string Describe(const State& s) {
  std::string text;
  for (const auto& [k, v] : s)
    if (!k.starts_with("Inventory_") || k == "Inventory_GOLD" || k == "Inventory_ELEPHANT") text += k + "=" + v + " ";
  return text;
}

class MovesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Finished run = RunGame(
        [this] {
          auto args = ECONOMY_RUN;
          args.insert(args.end(), {"--data-dir", reference_.path()});
          return args;
        }(),
        std::chrono::seconds(120));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    trace_ = ReadTrace(run.out);
    ASSERT_GT(trace_.commits.size(), 20u) << run.out;
    zoo_ = ReadZoo(reference_.path());
    ASSERT_EQ(zoo_.enclosures.empty() || zoo_.pads.empty() || zoo_.boat.empty(), false);
  }

  TempDir reference_;
  Trace trace_;
  Zoo zoo_;
};

// What is wrong with the state after each save (index 0: the empty store before the first):
// value made or lost by the save, values that move together out of step.
std::vector<std::vector<std::string>> Audit(const Zoo& zoo, const std::vector<Commit>& commits, int& sources) {
  Books books(zoo);
  std::vector<std::vector<std::string>> problems(1);
  State state;
  sources = 0;
  for (size_t i = 0; i < commits.size(); ++i) {
    const Commit& c = commits[i];
    State after = state;
    Apply(after, c);
    books.Learn(state, after);
    long long gold = books.Gold(after) - books.Gold(state);
    long long animals = books.Animals(after) - books.Animals(state);
    std::set<std::string> keys;
    for (const auto& [k, v] : c.written) keys.insert(k);
    // What brings value in: the debug gold, a debug animal, a visitor paying into one pile.
    bool debugGold = gold == GameManager::DEBUG_GOLD && keys == std::set<std::string>{"Inventory_GOLD"};
    bool debugAnimal = animals == 1 && gold == 0 && keys.size() == 1 && keys.begin()->starts_with("Inventory_");
    bool payment = gold > 0 && animals == 0 && keys.size() == 1 && books.IsPile(*keys.begin());
    std::vector<std::string> found = books.Mixes(after);
    if (debugGold || debugAnimal || payment) {
      ++sources;
    } else if (gold != 0 || animals != 0) {
      found.push_back(fmt::format("save {} made {} gold and {} animals: {}", i, gold, animals, Describe(c.written)));
    }
    problems.push_back(std::move(found));
    state = std::move(after);
  }
  return problems;
}

TEST_F(MovesTest, EverySaveKeepsTheBooksBalancedAndWhatTheBotSawIsAlreadyStored) {
  int sources = 0;
  std::vector<std::vector<std::string>> problems = Audit(zoo_, trace_.commits, sources);
  int wrong = 0;
  for (size_t i = 0; i < problems.size(); ++i)
    for (const std::string& p : problems[i]) {
      ADD_FAILURE() << "after save " << i << ": " << p;
      ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "of " << trace_.commits.size() << " saves";
  EXPECT_GT(sources, 3) << "the run brought gold and animals in";

  // The bot's reports of stored values were durable when it made them.
  const std::regex food(R"(food stored (\d+) of)"), pile(R"(pile (\d+))"), gold(R"(gold (\d+))");
  auto pen = std::find_if(zoo_.enclosures.begin(), zoo_.enclosures.end(),
                          [](const std::string& id) { return id.starts_with("Enclosure_ELEPHANT"); });
  ASSERT_NE(pen, zoo_.enclosures.end());
  const std::string elephants = *pen;
  int checked = 0;
  for (const auto& [line, durable] : trace_.said) {
    std::smatch m;
    if (std::regex_search(line, m, food)) {
      EXPECT_EQ(Int(durable, elephants + Enclos::CURRENT_FOOD_PPREF), std::stoll(m[1])) << line;
      ++checked;
    }
    if (std::regex_search(line, m, pile)) {
      EXPECT_EQ(Int(durable, elephants + Enclos::GOLD_PPREF), std::stoll(m[1])) << line;
      ++checked;
    }
    if (std::regex_search(line, m, gold)) {
      EXPECT_EQ(Int(durable, "Inventory_GOLD"), std::stoll(m[1])) << line;
      ++checked;
    }
  }
  EXPECT_GE(checked, 10) << "the bot reported its moves";
}

TEST_F(MovesTest, ARunKilledAtAnyMomentLeavesTheStateAfterOneOfItsSaves) {
  std::vector<State> snapshots{State{}};
  for (const Commit& c : trace_.commits) {
    State next = snapshots.back();
    Apply(next, c);
    snapshots.push_back(std::move(next));
  }
  std::vector<State> comparable;
  for (const State& s : snapshots) comparable.push_back(WithoutDate(s));

  int sources = 0;
  std::vector<std::vector<std::string>> problems = Audit(zoo_, trace_.commits, sources);

  std::mt19937 moments(20261225);
  std::set<size_t> reached;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    auto args = ECONOMY_RUN;
    args.insert(args.end(), {"--data-dir", dir.path()});
    Running game(args);
    size_t linesBeforeKill = std::uniform_int_distribution<size_t>(1, trace_.lines - 1)(moments);
    for (size_t i = 0; i < linesBeforeKill; ++i)
      if (!game.ReadLine()) break;
    game.Signal(SIGKILL);
    game.Wait();

    State stored = WithoutDate(ReadStore(dir / "settings.db"));
    auto match = std::find(comparable.begin(), comparable.end(), stored);
    ASSERT_NE(match, comparable.end()) << "the store after the kill is no state the run saved: " << Describe(stored);
    size_t at = static_cast<size_t>(match - comparable.begin());
    for (const std::string& p : problems[at]) ADD_FAILURE() << "the kill left the state after save " << at << ": " << p;
    reached.insert(at);
  }
  EXPECT_GE(reached.size(), 10u) << "the kills fell at many different moments";
}

}  // namespace
}  // namespace lumora::e2e
