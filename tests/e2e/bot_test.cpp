// The built-in bots drive the real binary by pointer and keys alone.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/db.h"
#include "e2e/process.h"

namespace lumora::e2e {
namespace {

// Starts the game as a separate process with a named bot and judges the run from outside, by its
// exit code, its printed lines and the settings database it leaves. Each run gets a temporary data
// directory of its own, so it begins from a new save. Two helpers turn the output into values: one
// reads the feeding phases, the other collects the numbers a pattern captures. The database is
// opened only after the process has ended.
struct PhaseLine {
  std::string phase;
  double fov = 0;
};

// "bot: feeding phase FEEDING fov 70.0" -> {FEEDING, 70}.
std::vector<PhaseLine> PhaseLines(const std::string& out) {
  std::vector<PhaseLine> lines;
  std::istringstream in(out);
  std::string line;
  const std::string prefix = "bot: feeding phase ";
  while (std::getline(in, line)) {
    // True for lines that do not begin with the prefix: rfind with position 0 can match only at
    // the start.
    if (line.rfind(prefix, 0) != 0) continue;
    std::istringstream words(line.substr(prefix.size()));
    PhaseLine p;
    std::string fovWord;
    words >> p.phase >> fovWord >> p.fov;
    // A line in another form fails the test here, but reading goes on, so the remaining phases
    // still show up in the result.
    EXPECT_EQ(fovWord, "fov") << line;
    lines.push_back(p);
  }
  return lines;
}

TEST(BotTest, TheFeedingBotFillsTheElephantFeederThroughEveryPhaseAndExitsZero) {
  TempDir dir;
  // The feeding run is given up to two minutes of real time.
  Finished run = RunGame({"--headless", "--bot", "feeding", "--data-dir", dir.path()}, std::chrono::seconds(120));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

  std::vector<PhaseLine> phases = PhaseLines(run.out);
  std::vector<std::string> names;
  for (const PhaseLine& p : phases) names.push_back(p.phase);
  // Compares the whole list, so a phase that is missing, repeated or out of order fails.
  EXPECT_EQ(names, (std::vector<std::string>{"INIT_CAMERA", "FEEDING", "ENDING", "DISABLED"})) << run.out;
  // The view widens to 70 degrees while feeding and is back at 60 in each of the other phases.
  for (const PhaseLine& p : phases) EXPECT_EQ(p.fov, p.phase == "FEEDING" ? 70.0 : 60.0) << p.phase;

  Db db(dir / "settings.db");
  ASSERT_TRUE(db.ok());
  // The key holds a number made from the enclosure's position, so a pattern stands in its place.
  auto food = db.Scalar("SELECT value FROM settings WHERE key LIKE 'Enclosure_ELEPHANT%_CURRENT_FOOD'");
  ASSERT_TRUE(food) << "the elephant's food is stored";
  EXPECT_GT(std::stoll(*food), 0);
  // Ties the two records together: the amount the bot printed has to be the one in the database.
  EXPECT_NE(run.out.find("bot: food stored " + *food), std::string::npos)
      << "the last line says what was stored: " << run.out;
}

// The numbers the lines that match the pattern capture, in order.
std::vector<double> Captured(const std::string& out, const std::regex& pattern) {
  std::vector<double> found;
  std::istringstream in(out);
  std::smatch m;
  // The pattern has to match the whole line, which is why patterns with a varying tail end in
  // ".*". The first group has to be the number, since it alone is converted.
  for (std::string line; std::getline(in, line);)
    if (std::regex_match(line, m, pattern)) found.push_back(std::stod(m[1].str()));
  return found;
}

TEST(BotTest, TheKeysWalkTheKeeperAndTheDebugGoldNeedsTheFlag) {
  // The gold key G pressed by the keys bot: nothing without --debug-keys, the debug gold with it.
  struct Case {
    bool flag;
    const char* goldLine;
    // A null pointer marks the case without debug keys, where the row may be missing or hold 0.
    const char* storedGold;  // nothing stored: still the starting gold
  };
  for (Case c : {Case{false, "bot: gold 0 before G, 0 after (debug keys off)", nullptr},
                 Case{true, "bot: gold 0 before G, 1000000 after (debug keys on)", "1000000"}}) {
    SCOPED_TRACE(c.flag ? "with --debug-keys" : "without --debug-keys");
    TempDir dir;
    std::vector<std::string> args{"--headless", "--bot", "keys", "--data-dir", dir.path()};
    if (c.flag) args.push_back("--debug-keys");
    Finished run = RunGame(args, std::chrono::seconds(60));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(c.goldLine), std::string::npos) << run.out;
    Db db(dir / "settings.db");
    ASSERT_TRUE(db.ok());
    auto gold = db.Scalar("SELECT value FROM settings WHERE key = 'Inventory_GOLD'");
    if (c.storedGold) {
      EXPECT_EQ(gold, std::optional<std::string>(c.storedGold));
    } else {
      // The message reads the value only when the check fails, and it can fail only when there is
      // a value.
      EXPECT_TRUE(!gold || *gold == "0") << *gold;
    }
    // One second of the Up arrow walks the keeper forward at full speed, straight.
    std::vector<double> forward = Captured(run.out, std::regex(R"(bot: Up held 1.0 s: walked ([0-9.-]+) forward.*)"));
    ASSERT_EQ(forward.size(), 1u) << run.out;
    // In metres walked during one second of holding the key; the margin leaves room for the frames
    // in which the press and release fall.
    EXPECT_NEAR(forward[0], 4.6, 0.25) << run.out;
  }
}

TEST(BotTest, TheBoatBotsFreeUpgradeBringsABatchThatPaysTheFedElephants) {
  TempDir dir;
  Finished run = RunGame({"--headless", "--bot", "boat", "--data-dir", dir.path()}, std::chrono::seconds(120));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

  EXPECT_NE(run.out.find("bot: boat panel open: visitors 0, price FREE, speed 100, price 100"), std::string::npos)
      << run.out;
  std::vector<double> setOff =
      Captured(run.out, std::regex(R"(bot: visitor \d+ sets off from the pier at ([0-9.]+) s)"));
  // Stops the test here on a wrong count, so the spacing below is measured only on a full batch.
  ASSERT_EQ(setOff.size(), 4u) << "one batch of four: " << run.out;
  // The visitors leave one second apart, to within about three frames.
  for (size_t i = 1; i < setOff.size(); ++i) EXPECT_NEAR(setOff[i] - setOff[i - 1], 1.0, 0.05) << run.out;
  // Exactly four captures of 10, one for each visitor; a fifth payment would fail as well.
  EXPECT_EQ(Captured(run.out, std::regex(R"(bot: visitor \d+ shows \+(\d+))")), std::vector<double>(4, 10.0))
      << "each of the four shows its pay for one elephant: " << run.out;
  EXPECT_NE(run.out.find("curious face"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("happy face"), std::string::npos) << run.out;

  Db db(dir / "settings.db");
  ASSERT_TRUE(db.ok());
  // The panel showed 0 visitors at first, so the free upgrade alone accounts for the 4.
  EXPECT_EQ(db.Scalar("SELECT value FROM settings WHERE key LIKE 'Boat%_MAX_VISITOR'"), "4");
  // Four visitors paying 10 each make 40.
  EXPECT_EQ(db.Scalar("SELECT value FROM settings WHERE key LIKE 'Enclosure_ELEPHANT%_GOLD'"), "40")
      << "the pile is stored as the visitors paid it";
}

// From a new save: the zoo's panel offers the savanna alone, the trip lands beside the
// savanna's helicopter, and the savanna's panel takes the keeper home; the store still knows
// the zoo afterwards.
TEST(BotTest, TheTravelBotFliesToTheSavannaAndHomeAndLandsBesideTheHelicopterEachTime) {
  TempDir dir;
  Finished run = RunGame({"--headless", "--bot", "travel", "--data-dir", dir.path()}, std::chrono::seconds(120));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("travel panel open in scene 0 at frame"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Zoo hidden, Savane usable, Forest locked, Arctic locked, Jungle locked, Jurassic locked"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Zoo usable, Savane hidden"), std::string::npos) << "the savanna's panel: " << run.out;
  // The line break is part of the search, so the list has to end after the elephants.
  EXPECT_NE(run.out.find("bot: wild animals: 8 ELEPHANT\n"), std::string::npos) << run.out;
  // The single group takes the distance; the rest of the line may vary.
  std::vector<double> flee = Captured(run.out, std::regex(R"(bot: it runs: ([0-9.]+) m to go at .*)"));
  ASSERT_EQ(flee.size(), 1u) << "the elephant runs from the keeper: " << run.out;
  EXPECT_NEAR(flee[0], 7.5, 0.5);
  std::vector<double> calm = Captured(run.out, std::regex(R"(bot: calm again ([0-9.]+) s later, .*)"));
  ASSERT_EQ(calm.size(), 1u) << run.out;
  // The bounds are uneven on purpose: the two seconds are a rule, the upper limit only catches an
  // animal that hardly calms down.
  EXPECT_GE(calm[0], 2.0) << "two seconds out of its reach, not sooner";
  EXPECT_LT(calm[0], 8.0);
  // The scene names sit in a group that captures nothing, so the distance stays the first captured
  // value.
  std::vector<double> apart = Captured(
      run.out, std::regex(R"(bot: arrived in (?:SAVANA|ZOO) at frame \d+, keeper ([0-9.]+) m from the helicopter)"));
  // One arrival in the savanna and one at home.
  ASSERT_EQ(apart.size(), 2u) << run.out;
  for (double d : apart) {
    // Between 1.5 m and 9 m: not on the helicopter's own spot, yet within a short walk of it.
    EXPECT_GT(d, 1.5) << "off the pad";
    EXPECT_LT(d, 9.0) << "beside the helicopter";
  }
  Db db(dir / "settings.db");
  ASSERT_TRUE(db.ok());
  EXPECT_TRUE(db.Scalar("SELECT value FROM settings WHERE key = 'ELEPHANT'")) << "the zoo's save survives the trips";
}

TEST(BotTest, TheFirstLoopBotCatchesAnElephantAndBuysThePadItEarnsByFingerAlone) {
  TempDir dir;
  Finished run = RunGame({"--headless", "--bot", "first-loop", "--data-dir", dir.path()}, std::chrono::seconds(180));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // Each phrase may stand anywhere in the output; the loop asks whether the steps happened, not in
  // which order.
  for (const char* step : {"the dart hit: the elephant sleeps", "caught: 1 elephant carried", "arrived in ZOO",
                           "food stored", "the boat's free upgrade", "pad bought for", "times real time"})
    EXPECT_NE(run.out.find(step), std::string::npos) << step << "\n" << run.out;
  Db db(dir / "settings.db");
  ASSERT_TRUE(db.ok());
  // Read with the next check, this shows a hand-over: the elephant is counted in the enclosure and
  // no longer in what the keeper carries.
  EXPECT_EQ(db.Scalar("SELECT value FROM settings WHERE key LIKE 'Enclosure_ELEPHANT%_NUMBER_OF_ANIMALS'"), "1");
  EXPECT_EQ(db.Scalar("SELECT value FROM settings WHERE key = 'Inventory_ELEPHANT'"), "0");
  // A pad's row with the value -1 marks it as bought, and exactly one may have it.
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM settings WHERE key LIKE 'Pad%' AND value = -1"), "1") << "the cheapest pad";
}

TEST(BotTest, AnUnknownBotIsRefusedLikeABadOption) {
  TempDir dir;
  Finished run = RunGame({"--headless", "--bot", "juggling", "--data-dir", dir.path()});
  // The name is refused with the exit code for bad options, and the message repeats the name that
  // was given.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("juggling"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("feeding"), std::string::npos) << "the message names the bots there are: " << run.err;
}

TEST(BotTest, ARunCutShortBeforeTheBotFinishesExitsNonZeroWithAMessage) {
  TempDir dir;
  // Thirty frames are about half a second of game time, too short for the feeding bot to finish.
  Finished run = RunGame({"--headless", "--bot", "feeding", "--frames", "30", "--data-dir", dir.path()});
  // Any code but zero will do, as long as the bot also says something on the error output.
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("bot:"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace lumora::e2e
