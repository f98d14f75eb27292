// The tutorial bot plays the real binary's tutorial by touch alone: from a new save, the same
// way twice with one seed, and on from wherever a killed run stopped.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "e2e/db.h"
#include "e2e/process.h"
#include "tutorial/onboarding_manager.h"

namespace lumora::e2e {
namespace {

using Onboarding = OnboardingManager;

// The wall clock's keys: when the game last ran.
const char* const WALL_CLOCK_KEYS = "('LAST_DATE')";

// The first column of every row, as text, in order.
std::vector<std::string> Column(const std::string& path, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << path;
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW)
      rows.emplace_back(sqlite3_column_type(st, 0) == SQLITE_NULL
                            ? "NULL"
                            : reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  } else {
    ADD_FAILURE() << sqlite3_errmsg(db) << ": " << sql;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// The stored key of a step (1 to 19): the visitor-paid moment sits between 15 and 16.
std::string KeyOfStep(int step) { return Onboarding::StepKeys()[step <= 15 ? step - 1 : step]; }

// The first step whose key the save lacks, 0 when none does.
int FirstMissingStep(const Db& db) {
  for (int step = 1; step <= Onboarding::NUMBER_OF_ONBOARDING_STEPS; ++step)
    if (!db.Setting(KeyOfStep(step))) return step;
  return 0;
}

std::vector<int> StepsSaid(const std::string& out) {
  std::vector<int> steps;
  std::istringstream in(out);
  std::smatch m;
  static const std::regex line(R"(bot: step (\d+) done at [0-9.]+ s \(([A-Z_]+)\))");
  for (std::string l; std::getline(in, l);)
    if (std::regex_match(l, m, line)) {
      steps.push_back(std::stoi(m[1].str()));
      EXPECT_EQ(m[2].str(), KeyOfStep(steps.back())) << l;
    }
  return steps;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i <= to; ++i) r.push_back(i);
  return r;
}

// A save the tutorial is over in: every step key and the end, each 1.
void ExpectEveryKeyStored(const TempDir& dir) {
  Db db(dir / "settings.db");
  ASSERT_TRUE(db.ok());
  for (const char* key : Onboarding::StepKeys()) EXPECT_EQ(db.Setting(key), 1) << key;
  EXPECT_EQ(db.Setting(Onboarding::ONBOARDING_DONE_PPREF), 1);
}

Finished PlayTutorial(const TempDir& dir, const std::string& seed = "7") {
  return RunGame({"--headless", "--bot", "tutorial", "--seed", seed, "--data-dir", dir.path()},
                 std::chrono::seconds(180));
}

// Runs the bot on the data dir until it says the step, then kills the game.
void PlayUntilStepAndKill(const TempDir& dir, int step) {
  Running game({"--headless", "--bot", "tutorial", "--data-dir", dir.path()});
  const std::string said = "bot: step " + std::to_string(step) + " done at ";
  bool seen = false;
  while (auto line = game.ReadLine(std::chrono::milliseconds(30000)))
    if (line->rfind(said, 0) == 0) {
      seen = true;
      break;
    }
  ASSERT_TRUE(seen) << game.Stderr();
  game.Signal(SIGKILL);
  EXPECT_EQ(game.Wait(), -SIGKILL);
}

TEST(TutorialBotTest, FromANewSaveItPlaysTheNineteenStepsEachStoredReportedAndSentInOrderAndThenHasNothingDue) {
  TempDir dir;
  Finished run = PlayTutorial(dir);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(StepsSaid(run.out), Range(1, 19)) << run.out;
  EXPECT_NE(run.out.find("bot: a new tutorial: step 1 due"), std::string::npos) << run.out;
  EXPECT_TRUE(std::regex_search(
      run.out, std::regex(R"(bot: the tutorial played in [0-9.]+ s of game time and [0-9.]+ s of wall time \(\d+ )"
                          R"(times real time\)\n$)")))
      << run.out;
  ExpectEveryKeyStored(dir);

  std::vector<std::string> events;
  for (int step : Range(1, 19)) events.push_back("tutorial_" + std::to_string(step));
  EXPECT_EQ(Column(dir / "services.db",
                   "SELECT name FROM analytics_events WHERE name LIKE 'tutorial\\_%' ESCAPE '\\' "
                   "ORDER BY id"),
            events);
  std::vector<std::string> levels;
  for (int step : Range(1, 19)) levels.push_back(std::to_string(step));
  EXPECT_EQ(
      Column(dir / "services.db", "SELECT argument FROM sdk_calls WHERE call = 'NotifyLevelCompleted' ORDER BY id"),
      levels);
}

TEST(TutorialBotTest, TwoRunsWithOneSeedStoreTheSameSaveAndSendTheSameEvents) {
  TempDir first, second;
  Finished a = PlayTutorial(first, "31");
  Finished b = PlayTutorial(second, "31");
  ASSERT_EQ(a.exitCode, 0) << a.out << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.out << b.err;
  const std::string settings =
      std::string("SELECT key || '=' || value FROM settings WHERE key NOT IN ") + WALL_CLOCK_KEYS + " ORDER BY key";
  std::vector<std::string> saved = Column(first / "settings.db", settings);
  EXPECT_GT(saved.size(), Onboarding::StepKeys().size());
  EXPECT_EQ(saved, Column(second / "settings.db", settings));
  const std::string events = "SELECT name || ' ' || ifnull(value, '') FROM analytics_events ORDER BY id";
  EXPECT_EQ(Column(first / "services.db", events), Column(second / "services.db", events));
}

// Killed right after a step chosen at random was said, the game on the same save goes on from
// the first step it lacks and ends the tutorial.
TEST(TutorialBotTest, AKilledRunResumesAtTheFirstMissingStepAndEndsTheTutorial) {
  std::random_device device;
  const int killAfter = std::uniform_int_distribution<int>(1, 18)(device);
  SCOPED_TRACE("killed after step " + std::to_string(killAfter));
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(PlayUntilStepAndKill(dir, killAfter));
  int missing = 0;
  {
    Db db(dir / "settings.db");
    ASSERT_TRUE(db.ok());
    missing = FirstMissingStep(db);
    EXPECT_GT(missing, killAfter) << "every step said was stored before it was said";
    EXPECT_FALSE(db.Setting(Onboarding::ONBOARDING_DONE_PPREF));
  }
  ASSERT_GT(missing, 0);

  Finished run = PlayTutorial(dir);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("bot: resuming at step " + std::to_string(missing) + " (" + KeyOfStep(missing) + ")"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(StepsSaid(run.out), Range(missing, 19)) << run.out;
  ExpectEveryKeyStored(dir);
}

// A save that reached the pen without the elephant it needs (edited by hand): the bot cannot
// add one, tries again, and fails naming the step and its key.
TEST(TutorialBotTest, AStepThatCannotHappenFailsTheRunNamingTheStepAndItsKey) {
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(PlayUntilStepAndKill(dir, 8));
  {
    Db db(dir / "settings.db", false);
    ASSERT_TRUE(db.Exec("UPDATE settings SET value = 0 WHERE key = 'Inventory_ELEPHANT'"));
    ASSERT_TRUE(db.Exec("DELETE FROM settings WHERE key = 'ADD_ELEPHANT_ONBOARDING'"));
  }
  Finished run = PlayTutorial(dir);
  EXPECT_NE(run.exitCode, 0) << run.out;
  EXPECT_NE(run.err.find("bot: stuck on step 9 (ADD_ELEPHANT_ONBOARDING): the keeper carries no elephant"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("step 9 again (try 3)"), std::string::npos) << run.out;
}

// In the window (SDL's offscreen driver) the bot writes a picture of each step's hint as it
// comes up: the first before the first touch, the next once that touch is stored, and so on.
TEST(TutorialBotTest, InTheWindowItWritesAPictureOfEachStepsHint) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  TempDir dir;
  const std::string shots = dir / "shots";
  Finished run = RunGame(
      {"--bot", "tutorial", "--bot-shots", shots, "--window", "540x960", "--frames", "360", "--data-dir", dir.path()},
      std::chrono::seconds(60));
  EXPECT_EQ(run.exitCode, 1) << "cut short before the end: " << run.out << run.err;
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) written.push_back(entry.path().filename());
  std::sort(written.begin(), written.end());
  // The window's frames take their measured time, so a few more steps may fit in the frames.
  ASSERT_GE(written.size(), 2u) << run.out;
  for (size_t i = 0; i < written.size(); ++i)
    EXPECT_EQ(written[i], fmt::format("step-{:02d}.png", i + 1)) << "one picture per step, in order: " << run.out;
  for (const std::string& name : written) {
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load((shots + "/" + name).c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr) << name;
    stbi_image_free(data);
    EXPECT_EQ(width, 540) << name;
    EXPECT_EQ(height, 960) << name;
  }
}

}  // namespace
}  // namespace lumora::e2e
