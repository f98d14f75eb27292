#include "platform/app/command_line.h"

#include <CLI/CLI.hpp>

namespace lumora {

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
  CLI::App app{"Lumora: a zoo on an island. Drag to walk, hunt in five biomes, grow the zoo."};
  app.option_defaults()->always_capture_default();
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "Where the save and the service records live")->type_name("DIR");
  app.add_flag("--headless", out.headless, "No window, no sound device; fixed 1/60 s frames as fast as possible");
  app.add_option("--frames", out.frames, "Stop after N frames, saving as on quit")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", out.seed, "Seed of every random draw")->type_name("N");
  app.add_option("--lang", out.lang, "Language code of the texts (en, fr, de, ...); default: the system's")
      ->type_name("CODE");
  app.add_option("--clock-offset", out.clockOffsetSeconds, "Shift the wall clock by SECONDS")
      ->type_name("SECONDS");
  app.add_option("--scene", out.scene, "First scene: 0 zoo, 1 savanna, 2 forest, 3 arctic, 4 jungle, 5 jurassic")
      ->type_name("INDEX")
      ->check(CLI::Range(0, 5));
  app.add_flag("--dump-save", out.dumpSave, "Print the stored settings read-only and exit");
  app.add_option("--report-every", out.reportEvery, "Print a status line every N frames")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--soak-store", out.soakStore, "Test tool: set and save in a loop, printing each completed save")
      ->group("");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  out.dataDir = dataDir;
  return std::nullopt;
}

}  // namespace lumora
