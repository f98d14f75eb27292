// The simulated outside services: what lands in services.db, the publisher SDK's start-up and
// remote settings, and their place in the frame.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/outside/analytics.h"
#include "platform/outside/orvane_kit.h"
#include "platform/outside/outside_services.h"
#include "platform/outside/service_log.h"
#include "support/child_process.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using Row = ServiceLog::Row;
using Null = std::monostate;

// Ticks are 100 ns each, counted from the start of year 1: 739,972 whole days and 9,786 s, which
// is 02:43:06. There is no fraction of a second, hence the .000 in NOW_TEXT.
constexpr int64_t NOW = 639'335'905'860'000'000;  // 2026-12-23 02:43:06 local
const std::string NOW_TEXT = "2026-12-23 02:43:06.000";

using test::TempDir;

// Counts matches that don't overlap, moving on by the length of what each time. what must not be
// empty, or the search would never advance.
size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

// Holds the clock at NOW, so every record made in a test carries exactly NOW_TEXT. The clock is
// shared by the whole process, so TearDown gives it back for the tests that follow.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogOnce();
    Clock::SetFixedTicks(NOW);
  }
  void TearDown() override { Clock::Reset(); }
};

TEST_F(ServicesTest, AnalyticsEventsLandInServicesDbAtFlush) {
  TempDir dir;
  std::string error;
  auto log = ServiceLog::Open(dir.path() / "services.db", error);
  ASSERT_TRUE(log) << error;
  SimulatedAnalytics analytics(*log);
  analytics.NewDesignEvent("PLAYER_GOLD", 120);
  analytics.NewDesignEvent("tutorial_3");
  EXPECT_EQ(log->queued(), 2u);

  // Another reader of the file, as sqlite3 would be: the table is there at once, the rows
  // only once flushed.
  auto reader = ServiceLog::Open(dir.path() / "services.db", error);
  ASSERT_TRUE(reader) << error;
  const char* select = "SELECT time, name, value FROM analytics_events ORDER BY id";
  EXPECT_TRUE(reader->Query(select).empty());
  log->Flush();
  EXPECT_EQ(log->queued(), 0u);
  // The value comes back as a floating-point 120.0 though a whole number was passed, and an event
  // sent without a value is stored as NULL, not as 0.
  EXPECT_EQ(reader->Query(select), (std::vector<Row>{{NOW_TEXT, std::string("PLAYER_GOLD"), 120.0},
                                                     {NOW_TEXT, std::string("tutorial_3"), Null{}}}));
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[0].value, 120.0);
  EXPECT_EQ(analytics.events()[1].value, std::nullopt);
}

// A missing parent folder is not created: Open returns null and puts the full path in error.
TEST_F(ServicesTest, AServicesDbThatCannotBeOpenedSaysWhere) {
  TempDir dir;
  std::string error;
  fs::path file = dir.path() / "no such folder" / "services.db";
  EXPECT_EQ(ServiceLog::Open(file, error), nullptr);
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

// Each round queues an insert into a table that was never defined, then a good one, and flushes
// both. The good rows 0, 1 and 2 must all be kept, so a failed record neither stops nor undoes its
// neighbours in the flush.
TEST_F(ServicesTest, ARecordThatCannotBeWrittenIsSaidOnceAndSparesTheRest) {
  auto log = ServiceLog::OpenInMemory();
  log->Define("CREATE TABLE IF NOT EXISTS kept(x INTEGER)");
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 3; ++frame) {
    log->Record("INSERT INTO missing(x) VALUES(?)", {int64_t{frame}});
    log->Record("INSERT INTO kept(x) VALUES(?)", {int64_t{frame}});
    log->Flush();
  }
  std::string said = testing::internal::GetCapturedStderr();
  // The first count limits the log to one line in all; the second checks that this line gives the
  // cause.
  EXPECT_EQ(Count(said, "lumora:"), 1u) << said;
  EXPECT_EQ(Count(said, "no such table: missing"), 1u) << said;
  EXPECT_EQ(log->Query("SELECT x FROM kept ORDER BY x"), (std::vector<Row>{{int64_t{0}}, {int64_t{1}}, {int64_t{2}}}));
}

TEST_F(ServicesTest, TheSdkIsReadyOnceItsDelayHasPassedSinceInit) {
  auto log = ServiceLog::OpenInMemory();
  SimulatedOrvaneKit sdk(*log, {}, 0.5);
  int fired = 0;
  sdk.OnReadyEvent.Add([&] { ++fired; });

  sdk.Tick(10.0);  // time before Init does not count
  EXPECT_FALSE(sdk.ready());
  sdk.Init(nullptr);
  // Quarters are exact in binary, so two of them reach the 0.5 s delay with no rounding.
  sdk.Tick(0.25);
  EXPECT_FALSE(sdk.ready());
  EXPECT_EQ(fired, 0);
  sdk.Tick(0.25);
  EXPECT_TRUE(sdk.ready());
  EXPECT_EQ(fired, 1);
  for (int i = 0; i < 5; ++i) sdk.Tick(1.0);
  // Calling Init again once ready neither restarts the delay nor fires the event a second time.
  sdk.Init(nullptr);
  sdk.Tick(1.0);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(log->Query("SELECT count(*) FROM sdk_calls WHERE call = 'Ready'"), (std::vector<Row>{{int64_t{1}}}));
}

struct RemoteCase {
  const char* label;
  std::optional<std::string> file;  // remote-settings.json, or none
  std::string expected;             // GetConfigValue("InterstitialsSetup", "New timers")
  const char* logSays;              // the one log line, or nullptr for none
};

TEST_F(ServicesTest, RemoteSettingsComeFromTheFileOrTheDefaults) {
  // A missing file or key gives the caller's default silently, while a file that can't be used
  // gives the default and one log line. The "not valid JSON (" texts stop at the bracket, so the
  // detail after it is not compared.
  const std::vector<RemoteCase> cases = {
      {"a string", R"({"InterstitialsSetup": "Old timers", "Other": "x"})", "Old timers", nullptr},
      {"a number keeps its JSON text", R"({"InterstitialsSetup": 30})", "30", nullptr},
      {"a bool keeps its JSON text", R"({"InterstitialsSetup": true})", "true", nullptr},
      {"the key absent", R"({"Other": "x"})", "New timers", nullptr},
      {"no file", std::nullopt, "New timers", nullptr},
      {"not JSON", R"({"InterstitialsSetup": "Old)", "New timers", "remote-settings.json is not valid JSON ("},
      {"an empty file", "", "New timers", "remote-settings.json is not valid JSON ("},
      {"not an object", R"(["InterstitialsSetup", "Old timers"])", "New timers",
       "remote-settings.json is not a JSON object; using the default settings"},
  };
  for (const RemoteCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    fs::path file = dir.path() / "remote-settings.json";
    // An empty string still creates a file, of zero bytes, which is reported as bad JSON; nullopt
    // creates none and is not reported.
    if (c.file) std::ofstream(file) << *c.file;
    auto log = ServiceLog::OpenInMemory();
    SimulatedOrvaneKit sdk(*log, file);

    testing::internal::CaptureStderr();
    sdk.Init(nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sdk.GetConfigValue("InterstitialsSetup", "New timers"), c.expected);
    if (c.logSays) {
      EXPECT_EQ(Count(said, "lumora:"), 1u) << said;
      EXPECT_EQ(Count(said, c.logSays), 1u) << said;
      EXPECT_EQ(Count(said, "using the default settings"), 1u) << said;
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

// Runs body in a forked child under a watchdog and a memory cap, so a start-up that would
// hang, crash or eat the machine fails its case instead of the test run. Returns what body
// returned, or nothing when the child did not finish.
std::optional<std::string> RunWatched(const std::function<std::string()>& body) {
  return test::RunForked([&body] {
    // The signal's default action ends the child after 10 s, so a hang comes back as no result.
    alarm(10);
#if !defined(__SANITIZE_ADDRESS__)
    // Caps the address space at 2 GiB. AddressSanitizer reserves far more than that for its shadow
    // memory, so its builds go without the cap.
    rlimit memory{size_t{2} << 30, size_t{2} << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    return body();
  });
}

// '{"InterstitialsSetup": "Old timers", "Deep": [[...]]}' with the arrays nesting to depth
// (the object itself is depth 1).
std::string NestedTo(int depth) {
  // The object takes one level, so NestedTo(64) writes 63 opening and 63 closing brackets. depth
  // must be at least 1.
  return R"({"InterstitialsSetup": "Old timers", "Deep": )" + std::string(depth - 1, '[') +
         std::string(depth - 1, ']') + "}";
}

// '{"InterstitialsSetup": "Old timers", "Pad": "xx...x"}' of exactly bytes bytes.
std::string FileOfSize(size_t bytes) {
  std::string head = R"({"InterstitialsSetup": "Old timers", "Pad": ")", tail = "\"}";
  // The head is 45 bytes and the tail 2, so 1 MiB (1,048,576 bytes) takes 1,048,529 x's. bytes
  // must not be less than 47, or the subtraction wraps round.
  return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

// Both limits are tried from each side: 64 levels and exactly 1 MiB are read, while one level or
// one byte more gives the defaults and a single log line.
TEST_F(ServicesTest, RemoteSettingsAreReadOnlyFromAPlainFileOfModestSizeAndDepth) {
  struct Case {
    const char* label;
    std::function<void(const fs::path& file)> make;
    const char* logSays;  // the one log line, or nullptr for none (and the file's value read)
  };
  // The inner lambda keeps its own copy of the text, since it runs long after write has returned.
  auto write = [](std::string text) { return [text](const fs::path& f) { std::ofstream(f) << text; }; };
  const std::vector<Case> cases = {
      {"a link to a good file",
       [](const fs::path& f) {
         std::ofstream(f.parent_path() / "elsewhere.json") << R"({"InterstitialsSetup": "Old timers"})";
         // A link is judged by what it leads to: this one reaches a regular file and is read,
         // while the link to a device further down is refused.
         fs::create_symlink(f.parent_path() / "elsewhere.json", f);
       },
       nullptr},
      {"nested as deep as allowed", write(NestedTo(64)), nullptr},
      {"nested one level deeper", write(NestedTo(65)), "remote-settings.json nests deeper than 64 levels"},
      {"200 KB of nested arrays", write(std::string(100'000, '[') + std::string(100'000, ']')),
       "remote-settings.json nests deeper than 64 levels"},
      {"a value of 200 KB of nested arrays", write(NestedTo(100'000)),
       "remote-settings.json nests deeper than 64 levels"},
      {"exactly 1 MiB", write(FileOfSize(1 << 20)), nullptr},
      {"a byte over 1 MiB", write(FileOfSize((1 << 20) + 1)), "remote-settings.json is larger than 1 MiB"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
       "remote-settings.json is not a regular file"},
      {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "remote-settings.json is not a regular file"},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "remote-settings.json is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    // Made in the parent, before the fork, so that a failed ASSERT in make is reported by this
    // test.
    c.make(dir.path() / "remote-settings.json");
    // Start-up as the app does it: the services (which read the web pages) and the SDK's Init.
    std::optional<std::string> seen = RunWatched([&] {
      // Capture starts before the services are built, because they and Init both read this file.
      // Between them they may log only one line.
      testing::internal::CaptureStderr();
      SimulatedServices services(ServiceLog::OpenInMemory(), dir.path());
      services.publisher().Init(nullptr);
      std::string said = testing::internal::GetCapturedStderr();
      // Only this string gets back from the child: the setting, a line break, then whatever was
      // logged. The parent cuts it at the first break, so log text of several lines stays whole.
      return services.publisher().GetConfigValue("InterstitialsSetup", "New timers") + "\n" + said;
    });
    if (!seen) {
      ADD_FAILURE() << "the start-up hung, crashed or ran out of memory";
      // seen holds nothing here, so go on to the next case before it is read.
      continue;
    }
    std::string value = seen->substr(0, seen->find('\n'));
    std::string said = seen->substr(seen->find('\n') + 1);
    if (c.logSays) {
      EXPECT_EQ(value, "New timers");
      EXPECT_EQ(Count(said, "lumora:"), 1u) << said;
      EXPECT_EQ(Count(said, c.logSays), 1u) << said;
      EXPECT_EQ(Count(said, "using the default settings"), 1u) << said;
    } else {
      EXPECT_EQ(value, "Old timers");
      EXPECT_EQ(said, "");
    }
  }
}

TEST_F(ServicesTest, EverySdkCallIsRecordedWithItsArgument) {
  auto log = ServiceLog::OpenInMemory();
  SimulatedOrvaneKit sdk(*log, {});
  int levelCallbacks = 0;
  int privacyCallbacks = 0;
  auto levelDone = [&] { ++levelCallbacks; };
  sdk.Init(nullptr);
  // Callbacks may be null. Those given have run by the time the counts are checked, with no Tick
  // in between.
  sdk.NotifyLevelCompleted(20, levelDone, nullptr);
  sdk.NotifyLevelCompleted(1, nullptr, nullptr);
  EXPECT_EQ(sdk.GetConfigValue("InterstitialsSetup", "New timers"), "New timers");
  sdk.OpenPrivacy(nullptr);
  sdk.OpenPrivacy([&] { ++privacyCallbacks; });

  EXPECT_EQ(levelCallbacks, 1);
  EXPECT_EQ(privacyCallbacks, 1);
  EXPECT_EQ(sdk.levelsCompleted(), (std::vector<int64_t>{20, 1}));
  EXPECT_EQ(sdk.privacyOpenCount(), 2);
  // GetConfigValue records the key it was asked for, not the default it returned. There is no
  // "Ready" row, since the SDK was never ticked.
  EXPECT_EQ(log->Query("SELECT time, call, argument FROM sdk_calls ORDER BY id"),
            (std::vector<Row>{{NOW_TEXT, std::string("Init"), Null{}},
                              {NOW_TEXT, std::string("NotifyLevelCompleted"), std::string("20")},
                              {NOW_TEXT, std::string("NotifyLevelCompleted"), std::string("1")},
                              {NOW_TEXT, std::string("GetConfigValue"), std::string("InterstitialsSetup")},
                              {NOW_TEXT, std::string("OpenPrivacy"), Null{}},
                              {NOW_TEXT, std::string("OpenPrivacy"), Null{}}}));
}

// In a running engine: written out at each frame's end, and the SDK's clock is unscaled, so
// a paused game (an ad sets the time scale to 0) still sees it become ready.
class ServicesInTheFrame : public HeadlessFixture {};

TEST_F(ServicesInTheFrame, TheFrameEndWritesTheLogAndMovesTheSdkOnInRealTime) {
  // Compares addresses: the global accessors must hand out the fixture's own services, or the rows
  // below would land in another log.
  EXPECT_EQ(&AnalyticsService(), &services().analytics());
  EXPECT_EQ(&PublisherSdk(), &services().publisher());
  Time::SetTimeScale(0);
  PublisherSdk().Init(nullptr);
  AnalyticsService().NewDesignEvent("CART_UNLOCKED");
  // One record is the SDK's Init, the other the analytics event; both wait for the end of the
  // frame.
  EXPECT_EQ(services().log().queued(), 2u);
  Step(1);
  EXPECT_EQ(services().log().queued(), 0u);
  EXPECT_EQ(services().log().Query("SELECT name FROM analytics_events"),
            (std::vector<Row>{{std::string("CART_UNLOCKED")}}));

  // With the step above this makes 21 frames of 1/60 s. The next 15 bring it to 36, so the default
  // delay must end between 0.35 s and 0.6 s, counted while the time scale is 0.
  Step(20);  // 0.35 s
  EXPECT_FALSE(PublisherSdk().ready());
  Step(15);  // 0.6 s
  EXPECT_TRUE(PublisherSdk().ready());
}

}  // namespace
}  // namespace lumora
