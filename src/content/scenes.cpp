#include "content/scenes.h"

#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "monetization/ui_monetization_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/outside/ov_cross_promo.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_mover.h"
#include "services/application_review_manager.h"
#include "services/notification_manager.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"
#include "world/world_manager.h"

namespace lumora {
namespace {

// What every scene holds: its conductor, inventory, HUD, offers, services and the keeper.
GameManager* BuildSceneCore(Scene& scene) {
  GameObject* hud = scene.Create("UIManager");
  auto* ui = hud->AddComponent<UIManager>();

  auto* inventory = scene.Create("InventoryManager")->AddComponent<InventoryManager>();
  inventory->uiManager = ui;

  scene.Create("AudioManager")->AddComponent<AudioManager>();
  auto* monetization = scene.Create("UIMonetizationManager")->AddComponent<UIMonetizationManager>();
  auto* notifications = scene.Create("NotificationManager")->AddComponent<NotificationManager>();
  auto* review = scene.Create("ApplicationReviewManager")->AddComponent<ApplicationReviewManager>();

  GameObject* player = scene.Create("Player");
  player->tag = "Player";
  player->AddComponent<PlayerMover>();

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
  loading->loadingText = scene.Create("LoadingText", screen)->AddComponent<Text>("Loading...0%");
  auto* bar = scene.Create("LoadingBar", screen)->AddComponent<RectTransform>();
  bar->anchorMin = {0.0f, 0.0f};
  bar->anchorMax = {1.0f, 1.0f};
  bar->offsetMax = {LoadingScreenManager::BAR_OFFSET_AT_ZERO, 0.0f};
  loading->loadingBar = bar;
  return loading;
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
  GameObject* crossPromo = scene.Create("OvCrossPromo");
  crossPromo->SetActive(false);
  game->ovCrossPromo = crossPromo->AddComponent<OvCrossPromo>();
  scene.Create("WorldManager")->AddComponent<WorldManager>();
}

void BuildBiome(Scene& scene, SceneType) { BuildSceneCore(scene); }

void RegisterScenes(SceneManager& scenes) {
  scenes.Register(static_cast<int>(SceneType::ZOO), SceneName(SceneType::ZOO), BuildZoo);
  for (SceneType biome : {SceneType::SAVANA, SceneType::FOREST, SceneType::ARCTIC, SceneType::JUNGLE, SceneType::JURASSIC})
    scenes.Register(static_cast<int>(biome), SceneName(biome), [biome](Scene& s) { BuildBiome(s, biome); });
}

}  // namespace lumora
