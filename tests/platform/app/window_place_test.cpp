// The window's place remembered between runs, and the command line's say over it and over the
// debug keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/command_line.h"
#include "platform/app/window.h"
#include "platform/store/stored_settings.h"

namespace lumora {
namespace {

// Round trips of a window place through an in-memory settings store, checked against two displays
// side by side, the second raised 200 above the first. Stored text that is malformed, out of range
// or off the displays must come back as no place. A separate table of argument lists checks that
// the two command line flags are read independently of each other.
const std::vector<WindowPlace> DISPLAYS{{0, 0, 1920, 1080}, {1920, -200, 1080, 1920}};

TEST(WindowPlace, ARememberedPlaceComesBackThroughTheStore) {
  auto store = StoredSettings::OpenInMemory();
  // The second place has a negative y and the third fills the first display exactly, so touching
  // the edges still counts as fitting. Each round overwrites the same key.
  for (WindowPlace place :
       {WindowPlace{120, 40, 540, 960}, WindowPlace{2000, -150, 900, 1600}, WindowPlace{0, 0, 1920, 1080}}) {
    RememberWindowPlace(*store, place);
    EXPECT_EQ(RememberedWindowPlace(*store, DISPLAYS), std::optional<WindowPlace>(place))
        << store->GetString(WINDOW_PLACE_KEY);
  }
  EXPECT_EQ(store->GetString(WINDOW_PLACE_KEY), "0 0 1920 1080");
}

TEST(WindowPlace, ABadStoredPlaceIsIgnoredAndTheDefaultUsed) {
  auto store = StoredSettings::OpenInMemory();
  EXPECT_EQ(RememberedWindowPlace(*store, DISPLAYS), std::nullopt) << "nothing stored";
  // Well-formed numbers fail too: x 3100 starts beyond the right edge at 3000, and -600 + 540 ends
  // at -60. The last two straddle both displays, so neither display holds the whole window.
  for (const char* bad :
       {"", "garbage", "120 40 540", "120 40 540 960 7", "120 40 540x960", "1e3 40 540 960", "120 40 0 0",
        "120 40 -540 960", "120 40 100 960", "120 40 540 9000", "99999999999 40 540 960", "3100 40 540 960",
        "-600 40 540 960", "1500 700 540 960", "1800 100 540 960"}) {
    SCOPED_TRACE(bad);
    store->SetString(WINDOW_PLACE_KEY, bad);
    EXPECT_EQ(RememberedWindowPlace(*store, DISPLAYS), std::nullopt);
  }
  store->SetInt(WINDOW_PLACE_KEY, 5);  // the wrong type reads as nothing
  EXPECT_EQ(RememberedWindowPlace(*store, DISPLAYS), std::nullopt);
  // A good place goes back first, so only the empty display list can cause the refusal.
  store->SetString(WINDOW_PLACE_KEY, "120 40 540 960");
  EXPECT_EQ(RememberedWindowPlace(*store, {}), std::nullopt) << "no display at all";
}

TEST(CommandLineFlags, DebugKeysAndAGivenWindowSize) {
  struct Case {
    std::vector<std::string> args;
    bool debugKeys, windowGiven;
  };
  for (const Case& c :
       {Case{{}, false, false}, Case{{"--debug-keys"}, true, false}, Case{{"--window", "540x960"}, false, true},
        Case{{"--debug-keys", "--window", "800x600"}, true, true}}) {
    std::vector<std::string> words{"lumora"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // The pointers refer into words, which must not grow or be reassigned after this loop.
    for (std::string& w : words) argv.push_back(w.data());
    CommandLine cli;
    EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), cli), std::nullopt);
    EXPECT_EQ(cli.debugKeys, c.debugKeys) << words.size();
    EXPECT_EQ(cli.windowGiven, c.windowGiven) << words.size();
  }
}

}  // namespace
}  // namespace lumora
