#pragma once
// The zoo's keeper of the map: gathers and starts the pads, keeps the walkable ground up to
// date, and answers counting questions about enclosures.
#include <array>
#include <vector>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Enclos;
class GameObject;
class Platform;
class NavMeshSurface;
struct NavMeshRebuild;

class WorldManager : public Component {
 public:
  static Ref<WorldManager> instance;
  static void ResetStatics() { instance.Reset(); }

  static constexpr float PLATFORM_ANMATION_LENGTH = 0.6f;

  // Set in the scene.
  Ref<Platform> firstPlatformToBuy;
  Ref<GameObject> SavanaHolder, ForestHolder, JungleHolder, ArcticHolder;
  std::vector<Ref<NavMeshSurface>> walkableSurfaces;

  std::vector<Ref<Platform>> platforms;
  bool initialized = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  std::vector<Enclos*> GetAllActiveEnclos() const;
  static int GetNumberOfUnlockedEnclosure();
  Platform* GetFirstPlatformToBuy() const;

  // For events of the scene: show each biome's area as far as the player has opened it.
  void InitBiomes();
  void ReloadBiomes();
  // The biome opens during this visit of the zoo, after its start-up: its area is revealed.
  // An area opened before the visit began is only set, whenever the areas are set.
  bool OpensInThisVisit(BiomeType biome) const;

 private:
  Routine Init();
  void OnPlatformBought(Platform* platform);
  Routine RecheckAfterPurchase();
  Routine ManageBiomeActivation(Ref<GameObject> holder, BiomeType biome, bool isUnlocked);
  // Starts an asynchronous rebuild of every surface; the rebuilds report when they are done.
  std::vector<NavMeshRebuild> RecomputeWalkableMesh();

  // Which biomes were open when this zoo woke, by BiomeType value.
  std::array<bool, BIOME_TYPE_COUNT> openOnArrival_{};
};

}  // namespace lumora
