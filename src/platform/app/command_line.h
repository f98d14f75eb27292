#pragma once
// lumora [--data-dir DIR] [--headless] [--frames N] [--seed N] [--lang CODE]
//        [--bot NAME] [--clock-offset SECONDS] [--scene INDEX] [--dump-save] [--window WxH]
//        [--screenshot FILE] [--bot-shots DIR] ...
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

struct CommandLine {
  std::filesystem::path dataDir;  // empty: the default data dir
  bool headless = false;
  std::optional<int64_t> frames;  // stop after N frames, saving as on quit
  std::optional<uint64_t> seed;
  std::string lang;  // empty: the system language
  double clockOffsetSeconds = 0;
  int scene = 0;
  bool dumpSave = false;
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowGiven = false;  // --window was on the command line: it wins over the remembered size
  bool debugKeys = false;    // the debug keys act (G gold, W animals, K cart, P pads, T tutorial)
  std::string screenshot;    // write the last drawn frame here as a PNG
  std::string bot;           // a built-in bot plays this run (empty: the player does)
  std::string botShots;      // the bot's pictures go to this folder (empty: none)
  int reportEvery = 0;       // print a status line every N frames (0: never)
  bool soakStore = false;    // test tool: a set-and-save loop reporting each Save
  bool traceSaves = false;   // test tool: one line on stdout for each committed Save
  bool benchStart = false;   // print the time from start to the first drawn frame
};

// Parses argv. Returns an exit code when the program should stop now (--help, --version: 0, a bad
// option: 2, with the message printed), nothing when it should run. botNames are the names
// --bot accepts; any other is a bad option.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out,
                                    const std::vector<std::string>& botNames = {});

}  // namespace lumora
