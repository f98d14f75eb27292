// The save against the real process: killed at any moment, damaged, foreign, read-only.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <thread>

#include "e2e/db.h"
#include "e2e/process.h"

namespace fs = std::filesystem;

namespace lumora::e2e {
namespace {

// These tests run the real game on a temporary data directory and judge it by its exit code, its
// output and the files it leaves. MakeGoodStore lets the game create a valid store, which a test
// then damages, re-versions or locks against writing before starting the game again. Db reads or
// edits that store from outside, and SetAside finds the files that the game renamed because it
// could not use them. A store is prepared only while no game is running on it, so the next start
// meets exactly the state the test built.
std::vector<fs::path> SetAside(const TempDir& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().rfind("settings.db.broken-", 0) == 0) found.push_back(entry.path());
  // Directory iteration has no set order. Sorting puts a plain name before the same name with -shm
  // or -wal added, which the damage test relies on when it looks at the second entry.
  std::sort(found.begin(), found.end());
  return found;
}

// 400 rows of 40 characters hold 16,000 bytes of values alone, so the file reaches well past bytes
// 4096 to 8191, which the flipped-page case overwrites.
void MakeGoodStore(const TempDir& dir, int extraRows = 400) {
  Finished run = RunGame({"--headless", "--frames", "5", "--data-dir", dir.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Db db(dir / "settings.db", false);
  // One transaction spares SQLite a separate commit for each filler row.
  ASSERT_TRUE(db.Exec("BEGIN"));
  for (int i = 0; i < extraRows; ++i)
    db.Exec("INSERT INTO settings(key, value) VALUES('FILLER_" + std::to_string(i) + "', '" + std::string(40, 'x') +
            "')");
  ASSERT_TRUE(db.Exec("COMMIT"));
  // Copies what the write-ahead log still holds into settings.db and empties the log. Otherwise
  // the rows could sit in the -wal file, out of reach of damage done to the main file.
  db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// All rounds share one data directory, so each starts on the store that the previous kill left
// behind.
TEST(StoreKillTest, AKilledGameNeverLosesASaveItReportedNorCorruptsTheStore) {
  TempDir dir;
  // The fixed seed repeats the same sequence of save counts on every run, though the exact instant
  // of each kill still depends on timing.
  std::mt19937 moments(20261223);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    Running game({"--headless", "--soak-store", "--seed", std::to_string(round), "--data-dir", dir.path()});
    int savesBeforeKill = std::uniform_int_distribution<int>(1, 400)(moments);
    long long reported = 0;
    for (int i = 0; i < savesBeforeKill; ++i) {
      auto line = game.ReadLine();
      ASSERT_TRUE(line) << game.Stderr();
      ASSERT_EQ(line->rfind("saved ", 0), 0u) << *line;
      // Skips the six characters of "saved ", so "saved 123" gives 123. After the loop this is the
      // last save the game is known to have reported.
      reported = std::stoll(line->substr(6));
    }
    game.Signal(SIGKILL);
    // Death by this very signal shows that the game was still running and had not already exited
    // by itself.
    ASSERT_EQ(game.Wait(), -SIGKILL);

    {
      Db db(dir / "settings.db");
      ASSERT_TRUE(db.ok());
      EXPECT_EQ(db.Scalar("PRAGMA integrity_check"), "ok");
      auto counter = db.Setting("SOAK_COUNTER");
      ASSERT_TRUE(counter);
      // The stored counter may be ahead of the last line read, since the game keeps saving until
      // the signal lands. With 250 stored, the loop below checks 154 to 250: 97 consecutive
      // numbers, each with its own remainder modulo 97.
      EXPECT_GE(*counter, reported);
      // Each save is whole: the keys of the last 97 saves hold their own numbers.
      for (long long k = std::max(1LL, *counter - 96); k <= *counter; ++k)
        ASSERT_EQ(db.Setting("SOAK_" + std::to_string(k % 97)), k);
    }
    Finished next = RunGame({"--headless", "--frames", "1", "--data-dir", dir.path()});
    ASSERT_EQ(next.exitCode, 0) << "a killed game leaves no stale lock: " << next.err;
    EXPECT_TRUE(SetAside(dir).empty()) << "a good store is never set aside";
  }
}

// RandomBytes and Foreign write the file from nothing; the other three start from a store the game
// made.
enum class Damage { RandomBytes, Truncated, FlippedPage, Foreign, OtherLayout };

TEST(StoreDamageTest, ADamagedOrForeignStoreIsSetAsideWithItsLogsAndTheGameStartsFresh) {
  struct Case {
    const char* label;
    Damage damage;
  };
  for (Case c :
       {Case{"random bytes", Damage::RandomBytes}, Case{"truncated good store", Damage::Truncated},
        Case{"one page's bytes flipped", Damage::FlippedPage}, Case{"another application's file", Damage::Foreign},
        Case{"the Lumora marker over a settings table without a key column", Damage::OtherLayout}}) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    std::string db = dir / "settings.db";
    switch (c.damage) {
      case Damage::RandomBytes: {
        std::ofstream f(db, std::ios::binary);
        std::mt19937 bytes(7);
        for (int i = 0; i < 16384; ++i) f.put(static_cast<char>(bytes()));
        break;
      }
      case Damage::Truncated: {
        MakeGoodStore(dir);
        // The start of the file survives, so it still looks like a SQLite database, but half of
        // its content is gone.
        fs::resize_file(db, fs::file_size(db) / 2);
        break;
      }
      case Damage::FlippedPage: {
        MakeGoodStore(dir);
        std::fstream f(db, std::ios::binary | std::ios::in | std::ios::out);
        std::vector<char> page(4096);
        f.seekg(4096);
        f.read(page.data(), 4096);
        // Inverting changes every byte whatever its value (0x00 becomes 0xFF), and the file's
        // header, in the first 100 bytes, stays intact.
        for (char& b : page) b = static_cast<char>(~b);
        // The read left the position at 8192. Seeking back aims the write at the same bytes, and a
        // stream needs a seek between reading and writing.
        f.seekp(4096);
        f.write(page.data(), 4096);
        break;
      }
      // This is a sound SQLite database, so an integrity check alone would not tell it from the
      // game's own.
      case Damage::Foreign: {
        sqlite3* raw = nullptr;
        sqlite3_open(db.c_str(), &raw);
        sqlite3_exec(raw,
                     "CREATE TABLE photos(id INTEGER PRIMARY KEY, path TEXT); INSERT INTO photos(path) VALUES('a.jpg')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        break;
      }
      case Damage::OtherLayout: {
        MakeGoodStore(dir, 10);
        // Only the table is replaced; values in the database header, such as user_version, stay as
        // the game wrote them.
        Db other(db, false);
        ASSERT_TRUE(
            other.Exec("DROP TABLE settings; CREATE TABLE settings(name TEXT PRIMARY KEY NOT NULL, value NOT NULL)"));
        break;
      }
    }
    // Written last, over any side files the preparation left, so every case has three files to
    // move. Both temporary streams are closed before the game starts.
    std::ofstream(db + "-wal") << "old log";
    std::ofstream(db + "-shm") << "old index";

    Finished run = RunGame({"--headless", "--frames", "30", "--data-dir", dir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto lines = std::count(run.err.begin(), run.err.end(), '\n');
    // In this regex syntax a dot does not match a line break, so the whole message has to stand on
    // one line.
    std::regex setAside("could not be used .*moved to .*settings\\.db\\.broken-");
    EXPECT_TRUE(std::regex_search(run.err, setAside)) << run.err;
    EXPECT_EQ(lines, 1) << "one clear line: " << run.err;

    auto moved = SetAside(dir);
    ASSERT_EQ(moved.size(), 3u) << "the store with its -wal and -shm";
    EXPECT_TRUE(moved[1].string().ends_with("-shm") || moved[1].string().ends_with("-wal"));
    Db fresh(db);
    EXPECT_EQ(fresh.Scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(fresh.Setting("ABTESTING_INITIALIZED"), 1) << "the game ran on a fresh store";

    // A second start must accept the store that the first one created; a count above three would
    // mean it had been set aside too.
    Finished again = RunGame({"--headless", "--frames", "5", "--data-dir", dir.path()});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(SetAside(dir).size(), 3u) << "the fresh store is good and stays";
  }
}

TEST(StoreDamageTest, AStoreFromANewerLumoraStopsTheGameWithAMessageAndMovesNothing) {
  TempDir dir;
  MakeGoodStore(dir, 10);
  ASSERT_TRUE(Db(dir / "settings.db", false).Exec("PRAGMA user_version=2"));
  // Maps each file name to its size, so comparing two snapshots reveals a file added, removed,
  // renamed or resized.
  auto files = [&dir] {
    std::map<std::string, uintmax_t> sizes;
    for (const auto& e : fs::directory_iterator(dir.path())) sizes[e.path().filename()] = fs::file_size(e.path());
    return sizes;
  };
  auto before = files();
  // Sizes alone would miss an edit that keeps the length, so the content is kept for comparison as
  // well.
  std::string bytes = [&] {
    std::ifstream in(dir / "settings.db", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();

  Finished run = RunGame({"--headless", "--frames", "5", "--data-dir", dir.path()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  for (const char* says :
       {"a newer Lumora", "store version 2", "this build reads version 1", "nothing was moved or changed"})
    EXPECT_NE(run.err.find(says), std::string::npos) << says << " in: " << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(files(), before);
  std::ifstream in(dir / "settings.db", std::ios::binary);
  // Compared inside EXPECT_TRUE, so a failure does not print the whole binary file twice.
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == bytes) << "the store was changed";
}

TEST(StoreDamageTest, AReadOnlyDataDirStopsTheGameWithAMessageAndMovesNothing) {
  TempDir dir;
  MakeGoodStore(dir, 10);
  std::optional<uid_t> user;
  // The copied binary gets a directory of its own, apart from the data directory that is about to
  // become read-only.
  TempDir bin;
  std::string game = GameBinary();
  if (geteuid() == 0) {
    // Root ignores permissions: run the game as an ordinary user who owns the data dir, from
    // a copy that user can reach wherever the build tree lies.
    user = 65534;
    game = CopyOfGameBinary(bin);
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
      ASSERT_EQ(chown(e.path().c_str(), 65534, 65534), 0);
    // The recursive iterator yields only what lies inside the directory, so the directory itself
    // needs its own chown.
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
  }
  // Without write permission on the directory, the game can neither create files beside the store
  // nor rename it.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir / "settings.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  Finished run =
      RunGame({"--headless", "--frames", "5", "--data-dir", dir.path()}, std::chrono::seconds(30), user, game);
  // Checked first, because a failed launch also gives a non-zero code and would otherwise pass for
  // the refusal being tested.
  ASSERT_NE(run.exitCode, 127) << "the game could not be started as uid 65534";
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.exitCode, -1);
  EXPECT_FALSE(run.err.empty());
  EXPECT_NE(run.err.find(dir.path()), std::string::npos) << "the message names the place: " << run.err;
  EXPECT_TRUE(fs::exists(dir / "settings.db"));
  EXPECT_TRUE(SetAside(dir).empty());
}

}  // namespace
}  // namespace lumora::e2e
