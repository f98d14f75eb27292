#pragma once
// The navigation of one engine: the active scene's walkable mesh with its query, the crowd that
// moves every agent, and the rebuild jobs. Agents move in the engine's agent phase, after the
// routines. Each scene's last built mesh is kept for the run and given back when the scene
// loads again; rebuilds carry their scene's generation and die with the scene.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh.h"

namespace lumora {

class NavMeshSurface;
class NavMeshAgent;
struct TileCoord;

// A pending rebuild of the walkable mesh; polled once a frame until it reads done. A headless
// run applies it a fixed number of frames after it started, so the same input gives the same run.
struct NavMeshRebuild {
  uint64_t id = 0;
  // The tiles its swap built anew or removed; filled when it is done.
  std::shared_ptr<std::vector<TileCoord>> changedTiles;
  bool isDone() const;
  // True when one of its changed tiles overlaps the rectangle (world x and z).
  bool ChangedWithin(glm::vec2 min, glm::vec2 max) const;
};

struct NavigationStats {
  int rebuildsStarted = 0;  // jobs, the ones started when a scene without a mesh wakes included
  int rebuildsApplied = 0;
  int tilesBuilt = 0;
  double lastStartMs = 0;   // the main thread's time to snapshot the floors and start the last job
  double lastWorkerMs = 0;  // the last applied job's build time on its worker
  double lastSwapMs = 0;    // and the main thread's time to swap its tiles in
  // The same times summed over the run: one change may start a job per surface.
  double totalStartMs = 0, totalWorkerMs = 0, totalSwapMs = 0;
  int meshesRestored = 0;  // scenes given back their kept mesh
};

class NavigationSystem : public EngineSystem {
 public:
  // Frames between the start of a rebuild and its swap in a headless run.
  static constexpr int HEADLESS_REBUILD_FRAMES = 3;
  static constexpr int INITIAL_CROWD_CAPACITY = 1024;

  // The current engine's, or nullptr outside an engine.
  static NavigationSystem* Active();

  NavigationSystem();
  ~NavigationSystem() override;

  void AddSurface(NavMeshSurface* surface);
  void RemoveSurface(NavMeshSurface* surface);
  // Gathers every active surface of the surface's scene and rebuilds the tiles that changed.
  NavMeshRebuild StartRebuild(NavMeshSurface& surface);
  bool IsRebuildDone(uint64_t id) const;
  // Waits for the worker and swaps pending rebuilds in now (benchmarks, tools).
  void FinishRebuilds();

  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  bool SetAgentDestination(NavMeshAgent& agent, glm::vec3 target);
  void ResetAgentPath(NavMeshAgent& agent);
  bool WarpAgent(NavMeshAgent& agent, glm::vec3 position);
  int activeAgentCount() const;
  int crowdCapacity() const;

  bool HasMesh() const;
  bool SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance, int areaMask) const;
  bool CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, std::vector<glm::vec3>& corners, bool& complete) const;

  const NavigationStats& stats() const { return stats_; }
  // The crowd step alone (benchmarks): one update of every agent with the given duration.
  void StepCrowd(float deltaTime);

  void OnAgents() override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  struct Impl;
  NavMeshRebuild StartJob(uint64_t frame);
  std::unique_ptr<Impl> impl_;
  NavigationStats stats_;
};

}  // namespace lumora
