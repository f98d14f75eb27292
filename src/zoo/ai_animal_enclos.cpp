#include "zoo/ai_animal_enclos.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace lumora {

void AIAnimalEnclos::Awake() {
  navMeshAgent = GetComponent<NavMeshAgent>();
  animator = GetComponentInChildren<Animator>(true);
  lastMoveTime = static_cast<float>(Time::time());
  DrawDelay();
}

void AIAnimalEnclos::DrawDelay() {
  delayBetweenMoves = Random::Range(MIN_DELAY_BETWEEN_MOVES, MAX_DELAY_BETWEEN_MOVES);
}

void AIAnimalEnclos::Update() {
  if (animator && navMeshAgent) animator->SetFloat("Speed", std::min(1.0f, glm::length(navMeshAgent->velocity())));
  float now = static_cast<float>(Time::time());
  if (now <= lastMoveTime + delayBetweenMoves) return;
  if (navMeshAgent) navMeshAgent->SetDestination(RandomDestination());
  lastMoveTime = now;
  DrawDelay();
}

glm::vec3 AIAnimalEnclos::RandomDestination() const {
  glm::vec3 here = transform().position();
  // Uniform over the disc: the radius goes with the square root of the draw.
  float angle = Random::Range(0.0f, 2.0f * 3.14159265f);
  float radius = WANDER_MAX_RANGE * std::sqrt(Random::Value());
  glm::vec3 target = here + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
  NavMeshHit hit;
  if (NavMesh::SamplePosition(target, hit, SAMPLE_DISTANCE, ALL_AREAS)) return hit.position;
  return here;
}

}  // namespace lumora
