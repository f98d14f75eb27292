/*
 * Finds a bot by name, puts it on the persistent scene and turns its verdict into an exit code. A
 * bot ends through Finish, which stores the verdict and asks the engine to quit; BotExitCode later
 * reads it from the component, so the bot's object must still exist then.
 */
#include "content/bots/bot.h"

#include <cstdio>
#include <functional>

#include "content/bots/boat_bot.h"
#include "content/bots/economy_bot.h"
#include "content/bots/feeding_bot.h"
#include "content/bots/first_loop_bot.h"
#include "content/bots/keys_bot.h"
#include "content/bots/pointer_walker.h"
#include "content/bots/travel_bot.h"
#include "content/bots/tutorial_bot.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace lumora {
namespace {

struct BotEntry {
  const char* name;
  std::function<void(GameObject&)> add;
};

// Built on the first call and then shared. A new bot needs only an entry here to be both listed
// and startable; names must be unique, as the first match wins.
const std::vector<BotEntry>& Registry() {
  static const std::vector<BotEntry> bots{
      {"feeding", [](GameObject& o) { o.AddComponent<FeedingBot>(); }},
      {"boat", [](GameObject& o) { o.AddComponent<BoatBot>(); }},
      {"economy", [](GameObject& o) { o.AddComponent<EconomyBot>(); }},
      {"travel", [](GameObject& o) { o.AddComponent<TravelBot>(); }},
      {"first-loop", [](GameObject& o) { o.AddComponent<FirstLoopBot>(); }},
      {"tutorial", [](GameObject& o) { o.AddComponent<TutorialBot>(); }},
      {"keys", [](GameObject& o) { o.AddComponent<KeysBot>(); }},
  };
  return bots;
}

}  // namespace

void Bot::Say(const std::string& line) {
  std::printf("bot: %s\n", line.c_str());
  std::fflush(stdout);
}

void Bot::PressDebugKey(Key key) {
  Input& input = Engine::Current().input();
  // Switched on before the press, so that the key is already allowed when it arrives.
  input.SetDebugKeys(true);
  input.PressKey(key);
}

void Bot::Finish(bool passed, std::string verdict) {
  // The first verdict stands: a later call can neither overturn it nor ask to quit twice.
  if (finished_) return;
  finished_ = true;
  passed_ = passed;
  verdict_ = std::move(verdict);
  if (passed) {
    Say(verdict_);
  } else {
    // A failure goes to stderr, a pass to stdout.
    std::fprintf(stderr, "bot: %s\n", verdict_.c_str());
    std::fflush(stderr);
  }
  if (auto* walker = GetComponent<PointerWalker>()) walker->Stop();
  Engine::Current().RequestQuit();
}

std::vector<std::string> BotNames() {
  std::vector<std::string> names;
  for (const BotEntry& e : Registry()) names.emplace_back(e.name);
  return names;
}

bool StartBot(Engine& engine, const std::string& name) {
  for (const BotEntry& e : Registry()) {
    if (name != e.name) continue;
    Scene& run = engine.scenes().persistentScene();
    run.BeginBuild();
    GameObject* object = run.Create(std::string("Bot_") + e.name);
    // On the same object as the bot, because Finish looks for the walker among its own components.
    object->AddComponent<PointerWalker>();
    e.add(*object);
    run.EndBuild();
    return true;
  }
  return false;
}

int BotExitCode(Engine& engine) {
  // Searched by the base class, so it finds whichever bot was started.
  Bot* bot = engine.scenes().persistentScene().FindObjectOfType<Bot>(true);
  if (!bot) return 0;
  if (!bot->finished()) {
    std::fprintf(stderr, "bot: the run ended before the bot had finished\n");
    return 1;
  }
  return bot->passed() ? 0 : 1;
}

}  // namespace lumora
