/*
 * Connects the app to the game through a table of callbacks. MakeGameHooks only fills the table;
 * the work happens when the app calls a hook, and Bootstrap is one of them. Because scenes come
 * and go, the report hook looks its objects up afresh on each call and prints a fallback for what
 * it does not find.
 */
#include "content/bootstrap.h"

#include <fmt/format.h>
#include <cstdio>

#include "content/bots/bot.h"
#include "content/models/species_picture.h"
#include "content/scenes.h"
#include "content/sounds/sound_cues.h"
#include "content/zoo/zoo_layout.h"
#include "core/ab_testing.h"
#include "core/application_config.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "core/reset_statics.h"
#include "core/sdk_initializer.h"
#include "localization/i18n.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "ui/ui_manager.h"
#include "visitors/boat.h"

namespace lumora {
void Bootstrap(Engine& engine) {
  // The variants are fixed once the store is open, before anything may read them.
  ABTesting::Initialize();
  RegisterSpeciesPictures();

  // These objects go on the persistent scene, between BeginBuild and EndBuild, so that a change of
  // scene does not take them away.
  Scene& run = engine.scenes().persistentScene();
  run.BeginBuild();
  GameObject* sdk = run.Create("SDKInitializer");
  sdk->AddComponent<SDKInitializer>();
  sdk->AddComponent<ApplicationConfig>();
  BuildBackgroundMusic(run);
  run.EndBuild();
}

GameHooks MakeGameHooks() {
  GameHooks hooks;
  hooks.resetStatics = [] { ResetStatics(); };
  hooks.configure = [](const CommandLine& cli) {
    // An unknown language is not an error: it is logged and the run goes on.
    if (!I18N::SetLanguageOverride(cli.lang))
      Log("--lang {}: there are no texts in that language, so the game is in English", cli.lang);
  };
  hooks.registerScenes = [](SceneManager& scenes) { RegisterScenes(scenes); };
  hooks.bootstrap = [](Engine& engine) { Bootstrap(engine); };
  // The argument is not used. The text is left in a static, so no UIManager object has to exist
  // yet.
  hooks.storeSetAside = [](const std::string&) { UIManager::startupNotice = I18N::Get(UIManager::SAVE_SET_ASIDE_KEY); };
  hooks.dumpObjects = [](Scene& scene) {
    RegisterSpeciesPictures();  // the enclosures pick theirs up as they are built
    BuildZoo(scene);
    std::fputs(DescribePlacedObjects(scene).c_str(), stdout);
  };
  // A plain list, filled when the hooks are made, unlike the callbacks around it.
  hooks.botNames = BotNames();
  hooks.startBot = [](Engine& engine, const std::string& name) { StartBot(engine, name); };
  hooks.exitCode = [] { return BotExitCode(Engine::Current()); };
  hooks.report = [] {
    // Each of these may be null, for instance before a scene is active; the line then shows "-",
    // "no" or 0 gold.
    Scene* scene = Engine::Current().scenes().GetActiveScene();
    auto* game = FindObjectOfType<GameManager>();
    auto* inventory = FindObjectOfType<InventoryManager>();
    auto* boat = FindObjectOfType<Boat>();
    std::string line = fmt::format("frame {} | game time {:.1f} s | scene {} | ready {} | loaded {} | gold {}",
                                   Time::frameCount(), Time::time(), scene ? scene->name() : "-",
                                   game && game->isReady ? "yes" : "no", LoadingScreenManager::loaded ? "yes" : "no",
                                   inventory ? inventory->GetResourceAmmount(ResourceType::GOLD) : 0);
    // The visitor count is added only where the scene has a boat.
    if (boat) line += fmt::format(" | visitors {} of {}", boat->currentVisitorNumber, boat->maxVisitorNumber);
    return line;
  };
  return hooks;
}

}  // namespace lumora
