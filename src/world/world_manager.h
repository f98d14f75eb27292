#pragma once
// The zoo's keeper of the map: gathers and starts the pads, keeps the walkable ground up to
// date, and answers counting questions about enclosures.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Enclos;
class Platform;
class NavMeshSurface;
struct NavMeshRebuild;

class WorldManager : public Component {
 public:
  static Ref<WorldManager> instance;
  static void ResetStatics() { instance.Reset(); }

  static constexpr float PLATFORM_ANMATION_LENGTH = 0.6f;

  // Set in the scene: the zoo's walkable-mesh surfaces.
  std::vector<Ref<NavMeshSurface>> walkableSurfaces;

  std::vector<Ref<Platform>> platforms;
  bool initialized = false;

  void Awake() override;
  void Start() override;

  std::vector<Enclos*> GetAllActiveEnclos() const;
  static int GetNumberOfUnlockedEnclosure();

 private:
  Routine Init();
  void OnPlatformBought(Platform* platform);
  // Starts an asynchronous rebuild of every surface; the rebuilds report when they are done.
  std::vector<NavMeshRebuild> RecomputeWalkableMesh();
};

}  // namespace lumora
