#pragma once
// The collision world of an engine, which makes and owns it. At the physics step colliders follow their transforms, the
// overlaps that involve a trigger are found, diffed against the last step's, and dispatched:
// all Exits, then all Enters, then all Stays, each in the creation order of the colliders.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/physics.h"

namespace lumora {

// The layer matrix as the world reads it. A layer that meets triggers only ("Walker") pairs with
// trigger volumes and is never blocking.
bool LayersMeet(int a, int b);
bool LayerMeetsTriggersOnly(int layer);
uint32_t LayerMatrixVersion();

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  void OnPhysics() override;

  // Bodies in the world and overlap pairs the broadphase keeps (only pairs with a trigger).
  size_t bodyCount() const;
  size_t broadphasePairCount() const;

  // Collider bookkeeping.
  void Enable(Collider& collider);
  void Disable(Collider& collider);
  void Release(Collider& collider);
  void Rebuild(Collider& collider);
  void SyncFresh();
  void SyncAll();

  bool Raycast(glm::vec3 origin, glm::vec3 direction, Physics::RaycastHit& hit, float maxDistance, int layerMask,
               bool hitTriggers);

  struct SweepHit {
    float fraction = 1.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
  };
  // The first blocking surface that a Y-up capsule (centre to centre `segment`) meets moving
  // from `from` to `to`, skipping surfaces it moves away from and colliders of `self` and below.
  std::optional<SweepHit> SweepCapsule(glm::vec3 from, glm::vec3 to, float radius, float segment, int ownLayer,
                                       int layerMask, const GameObject* self);
  // The deepest blocking surface that a Y-up capsule at `center` overlaps: the way out and how
  // far, with the same filter as SweepCapsule.
  struct Penetration {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
  };
  std::optional<Penetration> DeepestPenetration(glm::vec3 center, float radius, float segment, int ownLayer,
                                                int layerMask, const GameObject* self);

 private:
  struct World;
  struct PairEntry {
    uint64_t a = 0, b = 0;  // serials, a < b
    Ref<Collider> first, second;
    bool operator<(const PairEntry& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairEntry& o) const { return a == o.a && b == o.b; }
  };
  void SyncBody(Collider& collider, bool fromStep = false);
  bool AtRest(const Collider& collider) const;
  void SyncMoved();
  void AddToWorld(Collider& collider);
  void RemoveFromWorld(Collider& collider);
  void DropPairsOf(const Collider& collider);
  std::vector<PairEntry> CurrentOverlaps();
  void Dispatch(const std::vector<PairEntry>& pairs, int kind);

  std::unique_ptr<World> world_;
  std::vector<Collider*> enabled_;    // enabled colliders (in the world when they have a shape)
  std::vector<Collider*> withBody_;   // every collider that has a body of this world
  std::vector<Ref<Collider>> fresh_;  // enabled since the last step: synced before queries
  std::vector<PairEntry> previous_;   // last step's overlaps, sorted
  std::vector<PairEntry> pendingExits_;
  uint32_t matrixVersion_ = 0;
};

}  // namespace lumora
