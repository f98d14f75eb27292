#pragma once
// A pen animal: it strolls to a random spot near it every 15 to 25 seconds and never runs.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Animator;
class NavMeshAgent;

class AIAnimalEnclos : public Component {
 public:
  static constexpr float WANDER_MAX_RANGE = 6.0f;
  static constexpr float MIN_DELAY_BETWEEN_MOVES = 15.0f;
  static constexpr float MAX_DELAY_BETWEEN_MOVES = 25.0f;
  static constexpr float SAMPLE_DISTANCE = 5.0f;

  Ref<NavMeshAgent> navMeshAgent;
  Ref<Animator> animator;
  float lastMoveTime = 0.0f;
  float delayBetweenMoves = MIN_DELAY_BETWEEN_MOVES;

  void Awake() override;
  void Update() override;

  // A point within WANDER_MAX_RANGE on the horizontal plane, on the walkable mesh; here when none.
  glm::vec3 RandomDestination() const;

 private:
  void DrawDelay();
};

}  // namespace lumora
