#pragma once
// A built-in bot: an object that lives for the whole run, plays the game through the engine's
// input alone (keys, a pointer) and ends the run with a verdict.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/input/input.h"

namespace lumora {

class Engine;

class Bot : public Component {
 public:
  bool finished() const { return finished_; }
  bool passed() const { return passed_; }
  const std::string& verdict() const { return verdict_; }

 protected:
  // Says the verdict and quits the run as the player would, so the game saves as on quit.
  void Finish(bool passed, std::string verdict);
  // One line on stdout, "bot: " first, flushed so that a reader at the other end of a pipe
  // sees it at once.
  static void Say(const std::string& line);
  // One press of a debug key: a bot that needs one turns the debug keys on for its own run,
  // so its command line needs no --debug-keys.
  static void PressDebugKey(Key key);

 private:
  bool finished_ = false;
  bool passed_ = false;
  std::string verdict_;
};

// The names --bot accepts.
std::vector<std::string> BotNames();
// Makes the named bot on an object of the run-long scene; false for a name no bot has.
bool StartBot(Engine& engine, const std::string& name);
// The run's exit code: 0 without a bot or when its verdict is a pass; 1 when it failed or the
// run ended before it had a verdict (said on stderr).
int BotExitCode(Engine& engine);

}  // namespace lumora
