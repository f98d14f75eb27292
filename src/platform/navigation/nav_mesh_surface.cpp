#include "platform/navigation/nav_mesh_surface.h"

namespace lumora {

void NavMeshSurface::OnEnable() { NavigationSystem::Install().AddSurface(this); }

void NavMeshSurface::OnDisable() {
  if (NavigationSystem* system = NavigationSystem::Active()) system->RemoveSurface(this);
}

NavMeshRebuild NavMeshSurface::UpdateNavMesh() { return NavigationSystem::Install().StartRebuild(*this); }

}  // namespace lumora
