#pragma once
// When the real zoo, loaded headless, is ready for the keeper to walk: its conductor is ready,
// its world initialised, the loading screen gone and the walkable mesh built.
#include "core/game_manager.h"
#include "core/loading_screen_manager.h"
#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh.h"
#include "world/world_manager.h"

namespace lumora {

inline bool ZooReadyToWalk() {
  auto* game = FindObjectOfType<GameManager>();
  return game && game->isReady && WorldManager::instance && WorldManager::instance->initialized &&
         LoadingScreenManager::loaded && NavMesh::HasMesh();
}

}  // namespace lumora
