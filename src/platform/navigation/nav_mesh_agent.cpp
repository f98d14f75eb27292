#include "platform/navigation/nav_mesh_agent.h"

#include "platform/navigation/navigation_system.h"

namespace lumora {

void NavMeshAgent::OnEnable() { NavigationSystem::Install().AddAgent(this); }

void NavMeshAgent::OnDisable() {
  if (NavigationSystem* system = NavigationSystem::Active()) system->RemoveAgent(this);
  crowdIndex_ = -1;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  return NavigationSystem::Install().SetAgentDestination(*this, target);
}

void NavMeshAgent::ResetPath() { NavigationSystem::Install().ResetAgentPath(*this); }

bool NavMeshAgent::Warp(glm::vec3 position) { return NavigationSystem::Install().WarpAgent(*this, position); }

}  // namespace lumora
