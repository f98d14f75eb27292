#pragma once
// An agent walking the walkable mesh; it moves its object's transform (pivot at the feet).
// Every agent of the engine is steered by one crowd.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/navigation/nav_mesh.h"

namespace lumora {

// Cost grows with quality; crowds of visitors want the low end.
enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,  // the crowd library's own default
};

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  int areaMask = ALL_AREAS;
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  bool isStopped = false;

  void OnEnable() override;
  void OnDisable() override;

  // A destination off the mesh is moved to the nearest walkable point first. False when none
  // is found within 100 units.
  bool SetDestination(glm::vec3 target);
  void ResetPath();
  // Puts the agent at the nearest walkable point to position, with no path.
  bool Warp(glm::vec3 position);

  glm::vec3 destination() const { return destination_; }
  glm::vec3 velocity() const { return velocity_; }
  bool hasPath() const { return hasPath_; }
  // Along the path's corners; after arrival what was left; infinity before any destination.
  float remainingDistance() const { return remaining_; }
  // From the agent's position through the next corners to the end of what is steered.
  const std::vector<glm::vec3>& corners() const { return corners_; }
  // On the mesh and steered by the crowd.
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

 private:
  friend class NavigationSystem;
  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  std::vector<glm::vec3> corners_;
  float remaining_ = std::numeric_limits<float>::infinity();
  bool hasPath_ = false;
  bool targetPending_ = false;  // set, not yet handed to the crowd
  bool stoppedApplied_ = false;
  int crowdIndex_ = -1;
  uint64_t crowdEpoch_ = 0;
  // A walk held up in a crowd: where the agent last got somewhere, when, and until when it
  // slips through the others (on the crowd's clock).
  glm::vec3 progressAnchor_{0.0f};
  double progressAt_ = 0.0;
  double makingWayUntil_ = -1.0;
  bool registered_ = false;
  // The parent's world pose the crowd last placed the agent under, by number, with its matrix,
  // its rotation and their inverses.
  struct FollowedParent {
    const Transform* parent = nullptr;
    uint64_t version = 0;
    glm::mat4 world{1.0f}, inverse{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}, inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
  } followed_;
};

}  // namespace lumora
