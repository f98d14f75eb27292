#include "content/scenes.h"

#include "content/biome/biome_site.h"
#include "content/biome/wild_animals.h"

#include "content/interface/cross_promo_card.h"
#include "content/interface/hud.h"
#include "content/interface/loading_screen_look.h"
#include "content/interface/travel_panel.h"
#include "content/interface/widgets.h"
#include "content/models/helicopter.h"
#include "content/models/world.h"
#include "content/sounds/sound_cues.h"
#include "content/zoo/zoo_layout.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "monetization/ui_monetization_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/outside/ov_cross_promo.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "player/player_mover.h"
#include "services/application_review_manager.h"
#include "services/notification_manager.h"
#include "tutorial/onboarding_manager.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"
#include "world/world_manager.h"

namespace lumora {
namespace {

// What every scene holds: its conductor, inventory, HUD, offers, services and the keeper.
GameManager* BuildSceneCore(Scene& scene) {
  // The pictures the interface paints in code, all at once over the job pool, before the first
  // scene asks for them one by one.
  PaintAhead();
  GameObject* joystickOnboarding = nullptr;
  // The HUD canvas, its panels, the tutorial's looks and the SDK's privacy screen.
  UIManager* ui = BuildHud(scene, &joystickOnboarding);

  auto* inventory = scene.Create("InventoryManager")->AddComponent<InventoryManager>();
  inventory->uiManager = ui;

  SetUpAudioManager(*scene.Create("AudioManager")->AddComponent<AudioManager>());
  auto* monetization = scene.Create("UIMonetizationManager")->AddComponent<UIMonetizationManager>();
  auto* notifications = scene.Create("NotificationManager")->AddComponent<NotificationManager>();
  auto* review = scene.Create("ApplicationReviewManager")->AddComponent<ApplicationReviewManager>();

  GameObject* player = scene.Create("Player");
  player->tag = "Player";
  player->AddComponent<PlayerMover>();

  // The tutorial: the first scene's copy lives on, the others leave at once.
  scene.Create("OnboardingManager")->AddComponent<OnboardingManager>()->joystickOnboarding = joystickOnboarding;

  auto* game = scene.Create("GameManager")->AddComponent<GameManager>();
  game->uIManager = ui;
  game->inventoryManager = inventory;
  game->uIMonetizationManager = monetization;
  game->notificationManager = notifications;
  game->applicationReviewManager = review;
  return game;
}

LoadingScreenManager* BuildLoadingScreen(Scene& scene) {
  GameObject* screen = scene.Create("LoadingScreen");
  auto* loading = screen->AddComponent<LoadingScreenManager>();
  LoadingScreenLook look = BuildLoadingScreenLook(scene, screen);  // sky, title, bar and its text
  loading->loadingText = look.loadingText;
  loading->loadingBar = look.loadingBar;
  return loading;
}

// The scene's helicopter on its pad, and the travel panel and the arrow to it wired to it and the
// keeper.
void BuildHelicopterOf(Scene& scene, GameManager* game, glm::vec3 pad, float yaw) {
  UIManager* ui = game->uIManager.Get();
  Helicopter helicopter = BuildHelicopter(scene, pad, yaw, ui);
  ConnectTravel(ui, game, helicopter.travel, helicopter.body, scene.FindObjectOfType<PlayerManager>(true));
}

}  // namespace

const char* SceneName(SceneType type) {
  switch (type) {
    case SceneType::ZOO: return "Zoo";
    case SceneType::SAVANA: return "Savana";
    case SceneType::FOREST: return "Forest";
    case SceneType::ARCTIC: return "Arctic";
    case SceneType::JUNGLE: return "Jungle";
    case SceneType::JURASSIC: return "Jurassic";
  }
  return "";
}

void BuildZoo(Scene& scene) {
  GameManager* game = BuildSceneCore(scene);
  game->loadingScreenManager = BuildLoadingScreen(scene);
  game->ovCrossPromo = BuildCrossPromo(scene);  // the card, hidden until the game shows it
  auto* world = scene.Create("WorldManager")->AddComponent<WorldManager>();
  BuildZooWorld(scene);           // the island, its props, the keeper's figure and camera
  BuildZooLayout(scene, *world);  // the pads, the enclosures, the biome areas and the boat
  ClearDressingUnderPad(scene, scene.Find("Boulevard"), ZooHelicopterPad());
  BuildHelicopterOf(scene, game, ZooHelicopterPad(), ZOO_HELICOPTER_YAW);
  for (NavMeshSurface* surface : scene.FindObjectsOfType<NavMeshSurface>(true))
    world->walkableSurfaces.emplace_back(surface);
}

void BuildBiome(Scene& scene, SceneType biome) {
  GameManager* game = BuildSceneCore(scene);
  BuildBiomeWorld(scene, biome);  // the biome's island, the keeper's figure and camera
  BuildBiomeAnimals(scene, biome);
  const BiomeSite& site = BiomeSiteOf(biome);
  BuildHelicopterOf(scene, game, site.helicopterPad, site.helicopterYaw);
}

void RegisterScenes(SceneManager& scenes) {
  scenes.Register(static_cast<int>(SceneType::ZOO), SceneName(SceneType::ZOO), BuildZoo);
  for (SceneType biome :
       {SceneType::SAVANA, SceneType::FOREST, SceneType::ARCTIC, SceneType::JUNGLE, SceneType::JURASSIC})
    scenes.Register(static_cast<int>(biome), SceneName(biome), [biome](Scene& s) { BuildBiome(s, biome); });
}

}  // namespace lumora
