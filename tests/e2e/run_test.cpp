// The real game binary: a headless run, a quit by signal, a second game on the same data.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

#include "e2e/db.h"
#include "e2e/process.h"
#include "platform/engine/clock.h"

namespace lumora::e2e {
namespace {

TEST(RunTest, AHeadlessRunOf600FramesExitsZeroWithASettingsTable) {
  TempDir dir;
  Finished run = RunGame({"--headless", "--frames", "600", "--data-dir", dir.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Db db(dir / "settings.db");
  ASSERT_TRUE(db.ok());
  // Scalar gives text, hence "1" in quotes, while Setting below parses a number. A missing file or
  // table gives nothing, which equals neither.
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='settings'"), "1");
  EXPECT_EQ(db.Setting("ABTESTING_INITIALIZED"), 1);
  EXPECT_TRUE(db.Setting("LAST_DATE").has_value()) << "leaving the zoo stores the leave date";
  Db services(dir / "services.db");
  EXPECT_EQ(services.Scalar("SELECT count(*) FROM sdk_calls WHERE call='Init'"), "1");
}

// Every file of a dir, by name, with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  // Covers the top level of the directory. Comparing two of these maps catches a file added or
  // removed as well as a changed byte.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(RunTest, TheDumpListsTheSaveAndThePlacedObjectsAndChangesNothing) {
  TempDir dir;
  ASSERT_EQ(RunGame({"--headless", "--frames", "200", "--data-dir", dir.path()}).exitCode, 0);
  // Taken after the first game has exited, so a difference later can come just from the dump.
  auto before = Snapshot(dir.path());
  Finished dump = RunGame({"--dump-save", "--data-dir", dir.path()});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  for (const char* line : {"setting\tELEPHANT\t1\n", "_CURRENT_FOOD\t", "_GOLD\t", "\tELEPHANT\n"})
    EXPECT_NE(dump.out.find(line), std::string::npos) << line;
  // The leading newline ties each kind to the start of a line, so the word inside another line's
  // text does not count.
  for (const char* kind : {"\npad\t", "\nenclosure\t", "\nboat\t"})
    EXPECT_NE(dump.out.find(kind), std::string::npos) << kind;
  EXPECT_EQ(Snapshot(dir.path()), before) << "the dump changes nothing";
}

TEST(RunTest, HelpAndBadOptionsAnswerWithoutStarting) {
  Finished help = RunGame({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
  EXPECT_NE(help.out.find("--clock-offset"), std::string::npos);
  // Exit code 2 is the answer to a refused option, distinct from 0 for help and 3 for a data dir
  // already in use.
  Finished bad = RunGame({"--scene", "9", "--headless", "--frames", "1"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_FALSE(bad.err.empty());
}

// One line, "lumora 0.1.0 (5e94616)": the release and the commit it was built from ("unknown"
// outside a checkout), before anything of the game starts, whatever else is asked.
TEST(RunTest, TheVersionNamesTheReleaseAndTheCommitAndStartsNothing) {
  TempDir home;
  // The child inherits this environment through execv, so a game that did start with its default
  // data dir would leave files here, where the emptiness check below finds them.
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  // regex_match must cover the whole output, so a second line or a missing newline fails. The
  // commit needs at least 7 hex digits, with "-dirty" allowed after it.
  const std::regex line(R"(lumora \d+\.\d+\.\d+ \(([0-9a-f]{7,}(-dirty)?|unknown)\)\n)");
  std::string first;
  for (std::vector<std::string> args : {std::vector<std::string>{"--version"},
                                        {"--headless", "--version"},
                                        {"--version", "--frames", "600", "--seed", "3"}}) {
    Finished run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::regex_match(run.out, line)) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
    // The first run's output becomes the reference: other options beside --version must not change
    // a byte of it.
    if (first.empty()) first = run.out;
    EXPECT_EQ(run.out, first);
  }
  EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "the version starts no game";
  // Later tests run in this same process, and home is deleted when this test ends.
  unsetenv("XDG_DATA_HOME");
  EXPECT_NE(RunGame({"--help"}).out.find("--version"), std::string::npos) << "--help lists it";
}

TEST(RunTest, BadValuesAreRefusedWithExitCode2AndAPlainMessage) {
  // Where the game would go without a data dir of its own: it must stay untouched.
  TempDir home;
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  struct Case {
    std::vector<std::string> args;  // "DIR" stands for a data dir of the test's own
    const char* says;
  };
  std::vector<Case> cases = {
      {{"--data-dir", "", "--frames", "1"}, "--data-dir: must not be empty"},
      {{"--data-dir", "DIR", "--frames", "0"}, "--frames: must be at least 1"},
      {{"--data-dir", "DIR", "--frames", "-5"}, "--frames: must be at least 1"},
      {{"--data-dir", "DIR", "--report-every", "-1"}, "--report-every: must be 0 or more"},
  };
  // Covers non-finite values, 1e400, which is too large for a double, and 3155760001, one second
  // past the limit: 100 * 365.25 * 86400 = 3155760000.
  for (const char* offset : {"inf", "-inf", "nan", "1e12", "-1e12", "1e400", "3155760001"})
    cases.push_back({{"--data-dir", "DIR", "--frames", "1", "--clock-offset", offset},
                     "--clock-offset: must be a finite number of seconds, at most 100 years (3155760000) either way"});
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<std::string> args{"--headless"};
    std::string shown;
    for (const std::string& a : c.args) {
      // Swapped in here because every case gets a fresh directory, whose name is not known when
      // the table is built.
      args.push_back(a == "DIR" ? dir.path() : a);
      // The quotes make an empty argument visible in a failure message, as ''.
      shown += " '" + a + "'";
    }
    SCOPED_TRACE(shown);
    Finished run = RunGame(args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_LT(run.err.size(), 200u) << "a plain message: " << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing was started";
  }
  EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "the default data dir was not used";
  unsetenv("XDG_DATA_HOME");
}

TEST(RunTest, AClockOffsetOfAHundredYearsEitherWayIsAccepted) {
  for (int sign : {1, -1}) {
    TempDir dir;
    // The limit itself must pass, one second below the value refused in the test above. LL is
    // needed because the number does not fit in 32 bits.
    std::string offset = std::to_string(sign * 3155760000LL);
    Finished run = RunGame({"--headless", "--frames", "30", "--clock-offset", offset, "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << offset << ": " << run.err;
    auto stored = Db(dir / "settings.db").Setting("LAST_DATE");
    ASSERT_TRUE(stored);
    // Ticks to seconds to years of 365.25 days, the same year the limit uses. The tolerance of
    // 0.01 is about 3.7 days, far more than the run takes.
    double years = (static_cast<double>(*stored) - static_cast<double>(Clock::NowTicks())) / Clock::TICKS_PER_SECOND /
                   (365.25 * 24 * 3600);
    EXPECT_NEAR(years, sign * 100.0, 0.01) << "the quit's date, shifted";
  }
}

TEST(RunTest, ALanguageWithoutTextsIsSaidOnceAndTheGameSpeaksEnglish) {
  struct Case {
    const char* lang;
    bool known;
  };
  // A full locale name such as "fr_FR.UTF-8" must be accepted like the bare "fr".
  for (Case c : {Case{"xx", false}, Case{"fr", true}, Case{"fr_FR.UTF-8", true}}) {
    SCOPED_TRACE(c.lang);
    TempDir dir;
    Finished run = RunGame({"--headless", "--frames", "30", "--lang", c.lang, "--data-dir", dir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string says =
        std::string("--lang ") + c.lang + ": there are no texts in that language, so the game is in English";
    size_t at = run.err.find(says);
    // One check for both directions: the message must appear for an unknown language and must be
    // absent for a known one.
    EXPECT_EQ(at != std::string::npos, !c.known) << run.err;
    if (at != std::string::npos) {
      EXPECT_EQ(run.err.find(says, at + 1), std::string::npos) << "said once: " << run.err;
    }
  }
}

TEST(RunTest, SigtermQuitsAsOnFocusLossAndStoresTheTimeOfTheQuit) {
  TempDir dir;
  Running game({"--headless", "--data-dir", dir.path(), "--report-every", "1200"});
  // The first report line shows that the game is up and running frames before the signal is sent.
  ASSERT_TRUE(game.ReadLine(std::chrono::seconds(20))) << game.Stderr();
  // Longer than the 2 second tolerance below, so a date stored at the start would be at least 3
  // seconds off and fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  int64_t quitTicks = Clock::NowTicks();
  game.Signal(SIGTERM);
  ASSERT_EQ(game.Wait(), 0) << game.Stderr();
  Db db(dir / "settings.db");
  auto stored = db.Scalar("SELECT value FROM settings WHERE key='LAST_DATE'");
  ASSERT_TRUE(stored);
  double off = std::abs(static_cast<double>(std::stoll(*stored) - quitTicks)) / Clock::TICKS_PER_SECOND;
  EXPECT_LT(off, 2.0) << "the quit's time, not the start's";
}

TEST(RunTest, AQuitWhoseSaveFailsSaysSoAndExitsNonZero) {
  TempDir dir;
  Running game({"--headless", "--data-dir", dir.path(), "--report-every", "60"});
  ASSERT_TRUE(game.ReadLine(std::chrono::seconds(20))) << game.Stderr();
  // From here on the game may not write a byte to any file, as on a disk that has filled up;
  // a limit on the running process binds root as well as anyone else.
  rlimit noRoom{};
  // Reads the present limits first, so that the next call lowers the soft one and passes the hard
  // one back as it was.
  ASSERT_EQ(prlimit(game.pid(), RLIMIT_FSIZE, nullptr, &noRoom), 0) << std::strerror(errno);
  noRoom.rlim_cur = 0;
  ASSERT_EQ(prlimit(game.pid(), RLIMIT_FSIZE, &noRoom, nullptr), 0) << std::strerror(errno);
  game.Signal(SIGTERM);
  // A write past this limit raises SIGXFSZ, which ends a process by default. Wait would then
  // return a negative number, so 1 shows that the game survived the failed write and chose its
  // exit code.
  EXPECT_EQ(game.Wait(), 1);
  std::string err = game.Stderr();
  // The message still arrives because the limit applies to files and not to the stderr pipe.
  EXPECT_NE(err.find("the game could not be saved as it quit"), std::string::npos) << err;
  Db db(dir / "settings.db");
  EXPECT_EQ(db.Scalar("PRAGMA integrity_check"), "ok") << "what was saved before stays whole";
  EXPECT_EQ(db.Setting("ABTESTING_INITIALIZED"), 1);
}

TEST(RunTest, ASecondGameOnTheSameDataDirIsRefusedWithExitCode3) {
  TempDir dir;
  Running first({"--headless", "--data-dir", dir.path(), "--report-every", "1200"});
  // Waits until the first game is running, so the second one is sure to come later and be the one
  // refused.
  ASSERT_TRUE(first.ReadLine(std::chrono::seconds(20))) << first.Stderr();
  Finished second = RunGame({"--headless", "--frames", "10", "--data-dir", dir.path()}, std::chrono::seconds(5));
  // Had the second game hung until its 5 second timeout, RunGame would have killed it and reported
  // -1.
  EXPECT_EQ(second.exitCode, 3);
  EXPECT_LT(second.seconds, 5.0);
  EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
  first.Signal(SIGTERM);
  // The refused start must leave the first game able to save and quit normally.
  EXPECT_EQ(first.Wait(), 0);
}

}  // namespace
}  // namespace lumora::e2e
