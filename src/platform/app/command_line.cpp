/*
 * Declares each option on a CLI11 app, lets it parse argv and leaves the results in the caller's
 * CommandLine. Many options write straight into fields of out, some go through a callback that
 * checks the value first, and --data-dir and --window are read into local strings that are
 * converted after the parse. A refused value, --help and --version all leave the parse as an
 * exception, which becomes the exit code. In that case out may be partly filled and should not be
 * used.
 */
#include "platform/app/command_line.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <tuple>

namespace lumora {
namespace {

// The build gives the version and the commit it was configured from ("unknown" outside a git
// checkout).
#ifndef LUMORA_VERSION
#define LUMORA_VERSION "0.0.0"
#endif
#ifndef LUMORA_COMMIT
#define LUMORA_COMMIT "unknown"
#endif

// 3,155,760,000 seconds, counting a year as 365.25 days.
constexpr double MAX_CLOCK_OFFSET_SECONDS = 100 * 365.25 * 24 * 3600;

// "540x960" (or "540X960") -> (540, 960).
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // The fourth conversion is there to fail: "540x960" fills three fields, while "540x960p" fills
  // four and "540x" two, and both are refused. The range of the numbers is left to the caller.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
  return std::pair{w, h};
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out, const std::vector<std::string>& botNames) {
  CLI::App app{"Lumora: a zoo on an island. Drag to walk, hunt in five biomes, grow the zoo."};
  // Comes before the options because each copies these defaults when it is added; the help then
  // shows the bound variable's starting value.
  app.option_defaults()->always_capture_default();
  app.set_version_flag("--version", fmt::format("lumora {} ({})", LUMORA_VERSION, LUMORA_COMMIT),
                       "Print the version and the commit it was built from, and exit");
  std::string dataDir;
  app.add_option("--data-dir", dataDir,
                 "Where the save and the service records live; default: $XDG_DATA_HOME/lumora or "
                 "~/.local/share/lumora")
      ->type_name("DIR")
      ->check([](const std::string& v) -> std::string {
        // CLI11 takes the returned text as the error message, and an empty one as a pass.
        return v.empty() ? "must not be empty (leave the option out for the default data dir)" : "";
      });
  app.add_flag("--headless", out.headless, "No window, no sound device; fixed 1/60 s frames as fast as possible");
  // Counts are checked once CLI11 has read them, in plain words: its own range checks print
  // their bounds, and "no upper bound" is a number of 309 digits.
  app.add_option_function<int64_t>(
         "--frames",
         [&out](int64_t n) {
           if (n < 1) throw CLI::ValidationError("--frames", "must be at least 1");
           out.frames = n;
         },
         "Stop after N frames (1 or more), saving as on quit")
      ->type_name("N");
  app.add_option("--seed", out.seed, "Seed of every random draw")->type_name("N");
  app.add_option("--lang", out.lang,
                 "Language of the texts (en, fr, de, ...); default: the system's; English when there are none in it")
      ->type_name("CODE");
  std::string bots;
  // Builds "a, b, c" for the help. With no names the list is empty and IsMember refuses whatever
  // --bot is given.
  for (const std::string& name : botNames) bots += (bots.empty() ? "" : ", ") + name;
  app.add_option("--bot", out.bot, "Let a built-in bot play the run by pointer and keys alone: " + bots)
      ->type_name("NAME")
      ->check(CLI::IsMember(botNames));
  app.add_option_function<double>(
         "--clock-offset",
         [&out](double seconds) {
           // Ticks are 64-bit: an infinite, undefined or far-off shift would wrap the clock.
           if (!std::isfinite(seconds) || std::abs(seconds) > MAX_CLOCK_OFFSET_SECONDS)
             throw CLI::ValidationError(
                 "--clock-offset",
                 fmt::format("must be a finite number of seconds, at most 100 years ({:.0f}) either way",
                             MAX_CLOCK_OFFSET_SECONDS));
           // NaN compares false with the limit, so the isfinite test is needed beside the abs one.
           out.clockOffsetSeconds = seconds;
         },
         "Shift the wall clock by SECONDS, at most 100 years either way")
      ->type_name("SECONDS")
      ->default_str("0");
  app.add_option("--scene", out.scene, "First scene: 0 zoo, 1 savanna, 2 forest, 3 arctic, 4 jungle, 5 jurassic")
      ->type_name("INDEX")
      ->check(CLI::Range(0, 5));
  app.add_flag("--dump-save", out.dumpSave, "Print the stored settings read-only and exit");
  app.add_flag("--debug-keys", out.debugKeys,
               "Turn on the debug keys: G gold, W one animal of each species, K the cart, P every pad, T the next "
               "tutorial step");
  std::string window;
  // default_str is only text for the help: window stays empty when the option is absent. The
  // pointer is kept to ask after the parse whether it was given.
  CLI::Option* windowOption =
      app.add_option("--window", window, "Window size in points, portrait by default")
          ->type_name("WxH")
          ->default_str("540x960")
          ->check([](const std::string& v) -> std::string {
            auto size = ParseWindowSize(v);
            if (!size) return "expected WIDTHxHEIGHT, for instance 540x960";
            // Both ends are allowed. These are the limits of MIN_WINDOW_SIDE and MAX_WINDOW_SIDE
            // in window.h written out again, so change them together.
            if (size->first < 160 || size->second < 160 || size->first > 8192 || size->second > 8192)
              return "width and height must be between 160 and 8192";
            return "";
          });
  app.add_option("--screenshot", out.screenshot,
                 "Write the last drawn frame to FILE as a PNG (exit code 5 when it cannot be written)")
      ->type_name("FILE");
  app.add_option("--bot-shots", out.botShots,
                 "Let the bot write PNGs of the window into DIR at its chosen moments (the tutorial bot: "
                 "step-NN.png once each step's hint is up)")
      ->type_name("DIR");
  app.add_option_function<int>(
         "--report-every",
         [&out](int n) {
           if (n < 0) throw CLI::ValidationError("--report-every", "must be 0 or more");
           out.reportEvery = n;
         },
         "Print a status line every N frames (0: never)")
      ->type_name("N")
      ->default_str("0");
  app.add_flag("--soak-store", out.soakStore, "Test tool: set and save in a loop, printing each completed save")
      ->group("");
  app.add_flag("--trace-saves", out.traceSaves, "Test tool: print what each committed save wrote")->group("");
  app.add_flag("--bench-start", out.benchStart,
               "Print the time from start to the first drawn frame (windowed runs; with --frames 1 it quits there)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the help, version or error and returns CLI11's own code, 105 for a failed
    // validation for instance; each non-zero code becomes 2.
    int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  out.dataDir = dataDir;
  // An absent --window gives no size, so the 540 and 960 already in out stay.
  if (auto size = ParseWindowSize(window)) std::tie(out.windowWidth, out.windowHeight) = *size;
  out.windowGiven = windowOption->count() > 0;
  return std::nullopt;
}

}  // namespace lumora
