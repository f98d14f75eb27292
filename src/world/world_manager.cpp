#include "world/world_manager.h"

#include <algorithm>
#include <limits>

#include "core/game_manager.h"
#include "platform/animation/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/shared_state.h"
#include "platform/input/input.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/outside/haptics.h"
#include "platform/outside/outside_services.h"
#include "ui/audio_manager.h"
#include "world/biome_manager.h"
#include "world/platform.h"
#include "zoo/enclos.h"

namespace lumora {

namespace {

// Around a pad's sample points: a point just outside a changed tile may still find its nearest
// walkable point inside it.
constexpr float RECHECK_MARGIN = 2.0f;

// Whether one of the rebuilds changed a tile that a pad's reachability reads: the rest of the
// mesh is as it was, and so are the answers of the pads that only see the rest.
bool BesideChange(const Platform& pad, const std::vector<NavMeshRebuild>& rebuilds) {
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (glm::vec3 direction : Platform::raycastOrigins) {
    glm::vec3 sample =
        pad.transform().TransformPoint(Platform::relativeCenterPosition + direction * Platform::CHECK_DISTANCE);
    lo = glm::min(lo, glm::vec2(sample.x, sample.z));
    hi = glm::max(hi, glm::vec2(sample.x, sample.z));
  }
  lo -= RECHECK_MARGIN;
  hi += RECHECK_MARGIN;
  return std::any_of(rebuilds.begin(), rebuilds.end(),
                     [&](const NavMeshRebuild& r) { return r.ChangedWithin(lo, hi); });
}

}  // namespace

Ref<WorldManager> WorldManager::instance;
[[maybe_unused]] const bool worldManagerResets = SharedState::Register(&WorldManager::ResetStatics);

void WorldManager::Awake() {
  if (instance && instance.Get() != this) Destroy(instance->gameObject());
  instance = this;
  for (int b = 0; b < BIOME_TYPE_COUNT; ++b)
    openOnArrival_[static_cast<size_t>(b)] = BiomeManager::IsBiomeUnlocked(static_cast<BiomeType>(b));
}

void WorldManager::Start() { StartRoutine(Init()); }

Routine WorldManager::Init() {
  std::vector<Ref<Platform>> previous = std::move(platforms);
  platforms.clear();
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true)) {
    platforms.emplace_back(p);
    // A reload must not make one purchase play its sound and re-check twice.
    bool subscribed =
        std::any_of(previous.begin(), previous.end(), [p](const Ref<Platform>& q) { return q.Get() == p; });
    if (!subscribed) p->onPlatformBought.Add([this](Platform* bought) { OnPlatformBought(bought); }, this);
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
  if (AudioManager::instance) AudioManager::instance->Play("UnlockPlatform");
  HapticsService().LightTap();
  StartRoutine(RecheckAfterPurchase());
}

// The bought floor's animation runs first, so the mesh is built from where the floor rests.
// Only the pads beside the tiles the rebuild changed are checked again.
Routine WorldManager::RecheckAfterPurchase() {
  co_await WaitForSeconds(PLATFORM_ANMATION_LENGTH);
  std::vector<NavMeshRebuild> rebuilds = RecomputeWalkableMesh();
  auto allDone = [rebuilds] {
    return std::all_of(rebuilds.begin(), rebuilds.end(), [](const NavMeshRebuild& r) { return r.isDone(); });
  };
  co_await WaitUntil(allDone);
  for (auto& p : platforms)
    if (p && !p->unlocked && BesideChange(*p, rebuilds)) p->CheckReachable();
}

void WorldManager::Update() {
  if (!Engine::Current().input().GetDebugKeyDown(Key::P)) return;
  for (auto& p : platforms) {
    if (!p) continue;
    p->gameObject()->SetActive(true);
    p->CheatBuy();
  }
  RecomputeWalkableMesh();
}

void WorldManager::InitBiomes() {
  if (SavanaHolder) SavanaHolder->SetActive(true);
  for (auto [holder, biome] : {std::pair{ForestHolder, BiomeType::FOREST}, std::pair{JungleHolder, BiomeType::JUNGLE},
                               std::pair{ArcticHolder, BiomeType::ARCTIC}})
    StartRoutine(ManageBiomeActivation(holder, biome, BiomeManager::IsBiomeUnlocked(biome)));
}

void WorldManager::ReloadBiomes() { StartRoutine(Init()); }

bool WorldManager::OpensInThisVisit(BiomeType biome) const {
  return initialized && !openOnArrival_[static_cast<size_t>(biome)];
}

// A return from a hunt finds the world initialised before the areas are set, so being
// initialised alone does not make an area new: only a biome opened since the zoo woke is.
Routine WorldManager::ManageBiomeActivation(Ref<GameObject> holder, BiomeType biome, bool isUnlocked) {
  if (!holder) co_return;
  if (initialized && !(isUnlocked && !holder->activeSelf())) co_return;
  holder->SetActive(isUnlocked);
  co_await EndOfFrame();
  if (!holder || !isUnlocked || !OpensInThisVisit(biome)) co_return;
  if (AudioManager::instance) AudioManager::instance->Play("UnlockPlatform");
  for (Animation* animation : holder->GetComponentsInChildren<Animation>(false)) animation->Play();
}

// Visitors ask for this each time they choose where to go: it reads the scene's kept list of
// enclosures (tree order, the order of a walk of this subtree) instead of walking the subtree.
std::vector<Enclos*> WorldManager::GetAllActiveEnclos() const {
  std::vector<Enclos*> active;
  for (Enclos* e : gameObject()->scene()->TreeOfType<Enclos>())
    if (e->isActiveAndEnabled() && e->transform().IsChildOf(&transform())) active.push_back(e);
  return active;
}

Platform* WorldManager::GetFirstPlatformToBuy() const { return firstPlatformToBuy.Get(); }

int WorldManager::GetNumberOfUnlockedEnclosure() {
  int count = 0;
  for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>(true))
    if (e->IsUnlocked()) ++count;
  return count;
}

}  // namespace lumora
