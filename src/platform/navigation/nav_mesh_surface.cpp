/*
 * Registers the surface with the NavigationSystem while it is enabled, and asks that system for
 * rebuilds on its behalf.
 */
#include "platform/navigation/nav_mesh_surface.h"

namespace lumora {

void NavMeshSurface::OnEnable() { Engine::Current().navigation().AddSurface(this); }

void NavMeshSurface::OnDisable() {
  if (NavigationSystem* system = NavigationSystem::Active()) system->RemoveSurface(this);
}

NavMeshRebuild NavMeshSurface::UpdateNavMesh() { return Engine::Current().navigation().StartRebuild(*this); }

}  // namespace lumora
