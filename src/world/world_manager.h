#pragma once
// The zoo's keeper of the map: gathers and starts the pads, keeps the walkable ground up to
// date, and answers counting questions about enclosures.
#include <vector>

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

 private:
  Routine Init();
  void OnPlatformBought(Platform* platform);
  Routine RecheckAfterPurchase();
  Routine ManageBiomeActivation(Ref<GameObject> holder, bool isUnlocked);
  // Starts an asynchronous rebuild of every surface; the rebuilds report when they are done.
  std::vector<NavMeshRebuild> RecomputeWalkableMesh();
};

}  // namespace lumora
