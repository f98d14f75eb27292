/*
 * Passes an agent's calls on to the NavigationSystem, with itself as the argument.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include "platform/navigation/navigation_system.h"

namespace lumora {

void NavMeshAgent::OnEnable() { Engine::Current().navigation().AddAgent(this); }

void NavMeshAgent::OnDisable() {
  if (NavigationSystem* system = NavigationSystem::Active()) system->RemoveAgent(this);
  // Cleared even when no system is active to remove the agent, so isOnNavMesh() reads false once
  // OnDisable has run.
  crowdIndex_ = -1;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  return Engine::Current().navigation().SetAgentDestination(*this, target);
}

void NavMeshAgent::ResetPath() { Engine::Current().navigation().ResetAgentPath(*this); }

bool NavMeshAgent::Warp(glm::vec3 position) { return Engine::Current().navigation().WarpAgent(*this, position); }

}  // namespace lumora
