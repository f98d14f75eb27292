// The whole tutorial played headless by its bot, as a player's finger would, timed: the real
// game binary runs `--headless --bot tutorial` on a new data dir, and each run reports the
// game time the tutorial took, the wall time the bot saw (from its start to the end stored),
// the wall time of the whole process (start-up and the quit's save too), and game time over
// wall time. The figure to watch is that ratio: at least 100.
// usage: tutorial_bench [--runs N] [--seed N] [--binary PATH]
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Figures {
  double game = 0;     // game seconds the tutorial took
  double botWall = 0;  // wall seconds from the bot's start to its verdict
  double processWall = 0;
};

bool PlayOnce(const std::string& binary, long seed, Figures& out) {
  char pattern[] = "/tmp/lumora-tutorial-bench-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  const std::string dir = pattern;
  const std::string command = "ALSOFT_DRIVERS=null '" + binary + "' --headless --bot tutorial --seed " +
                              std::to_string(seed) + " --data-dir '" + dir + "' 2>&1";
  auto start = std::chrono::steady_clock::now();
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  if (pipe) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  }
  int status = pipe ? pclose(pipe) : -1;
  out.processWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove_all(dir);

  static const std::regex last(R"(the tutorial played in ([0-9.]+) s of game time and ([0-9.]+) s of wall time)");
  std::smatch m;
  if (status != 0 || !std::regex_search(output, m, last)) {
    std::fprintf(stderr, "tutorial_bench: the run failed (status %d):\n%s\n", status, output.c_str());
    return false;
  }
  out.game = std::stod(m[1].str());
  out.botWall = std::stod(m[2].str());
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"tutorial_bench: the tutorial's game time against wall time, played headless by --bot tutorial"};
  int runs = 3;
  long seed = 7;
  std::string binary = LUMORA_BINARY;
  app.add_option("--runs", runs, "runs, each on a new data dir")->check(CLI::Range(1, 100));
  app.add_option("--seed", seed, "--seed of every run");
  app.add_option("--binary", binary, "the game binary");
  CLI11_PARSE(app, argc, argv);

  std::printf("%-4s %10s %10s %10s %12s %12s\n", "run", "game s", "bot wall s", "proc wall s", "game/bot wall",
              "game/proc wall");
  std::vector<double> ratios, processRatios;
  for (int i = 1; i <= runs; ++i) {
    Figures f;
    if (!PlayOnce(binary, seed, f)) return 1;
    ratios.push_back(f.game / f.botWall);
    processRatios.push_back(f.game / f.processWall);
    std::printf("%-4d %10.1f %10.2f %10.2f %12.0f %12.0f\n", i, f.game, f.botWall, f.processWall, ratios.back(),
                processRatios.back());
  }
  std::printf("median: %.0f times real time as the bot measures it, %.0f for the whole process (goal: at least 100)\n",
              Median(ratios), Median(processRatios));
  return 0;
}
