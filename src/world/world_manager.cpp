#include "world/world_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "world/platform.h"
#include "zoo/enclos.h"

namespace lumora {

Ref<WorldManager> WorldManager::instance;

void WorldManager::Awake() {
  if (instance && instance.Get() != this) Destroy(instance->gameObject());
  instance = this;
}

void WorldManager::Start() { StartRoutine(Init()); }

Routine WorldManager::Init() {
  platforms.clear();
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true)) {
    platforms.emplace_back(p);
    p->onPlatformBought.Add([this](Platform* bought) { OnPlatformBought(bought); }, this);
    p->InitPlatform();
  }
  // A return from a hunting scene keeps the walkable mesh the zoo had.
  if (!initialized && !GameManager::wasPlayerConnected) {
    std::vector<NavMeshRebuild> rebuilds = RecomputeWalkableMesh();
    auto allDone = [rebuilds] {
      return std::all_of(rebuilds.begin(), rebuilds.end(), [](const NavMeshRebuild& r) { return r.isDone(); });
    };
    co_await WaitUntil(allDone);
  }
  initialized = true;
  for (auto& p : platforms)
    if (p) p->CheckReachable();
}

std::vector<NavMeshRebuild> WorldManager::RecomputeWalkableMesh() {
  std::vector<NavMeshRebuild> rebuilds;
  for (auto& surface : walkableSurfaces)
    if (surface) rebuilds.push_back(surface->UpdateNavMesh());
  return rebuilds;
}

void WorldManager::OnPlatformBought(Platform*) {
  for (auto& p : platforms)
    if (p) p->CheckReachable();
}

std::vector<Enclos*> WorldManager::GetAllActiveEnclos() const {
  std::vector<Enclos*> active;
  for (Enclos* e : gameObject()->GetComponentsInChildren<Enclos>(false))
    if (e->isActiveAndEnabled()) active.push_back(e);
  return active;
}

int WorldManager::GetNumberOfUnlockedEnclosure() {
  int count = 0;
  for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>(true))
    if (e->IsUnlocked()) ++count;
  return count;
}

}  // namespace lumora
