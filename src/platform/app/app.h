#pragma once
// The main loop of a run. The game hands in what only it knows (its scenes, its run-long
// objects, its shared state); the app does the rest: command line, data dir and its lock,
// store, services, engine, signals, the loop and the quit.
#include <functional>
#include <string>
#include <vector>

#include "platform/app/command_line.h"

namespace lumora {

class Engine;
class Scene;
class SceneManager;
class StoredSettings;

struct GameHooks {
  std::function<void()> resetStatics;
  std::function<void(const CommandLine&)> configure;
  std::function<void(SceneManager&)> registerScenes;
  // Makes the objects that live for the whole run, once the store is open.
  std::function<void(Engine&)> bootstrap;
  // Said once in game when the save was found damaged and set aside.
  std::function<void(const std::string&)> storeSetAside;
  std::function<std::string()> report;
  // --dump-save: builds the zoo's objects into a scene whose build stays open (so no hook of
  // any object runs) and prints one line per placed object.
  std::function<void(Scene&)> dumpObjects;
  // --bot NAME: the names of the game's bots (any other is refused like a bad option), the
  // start of the chosen one once the run-long objects exist, and the run's exit code once the
  // loop is over (the bot's verdict; 0 without the hook).
  std::vector<std::string> botNames;
  std::function<void(Engine&, const std::string&)> startBot;
  std::function<int()> exitCode;
};

int RunApp(int argc, char** argv, const GameHooks& hooks);

// --bot-shots DIR: a bot asks for a picture of the frame being drawn; once the frame is drawn
// the app writes it as DIR/NAME (a PNG). Without the option, or headless, nothing is written.
void RequestBotShot(const std::string& name);

}  // namespace lumora
