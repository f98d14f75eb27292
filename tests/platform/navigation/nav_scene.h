/*
 * Builds flat walkable floors, surfaces and agents in a scene and turns them into a mesh that
 * tests can query. Floors go under the surface's object. NavFixture's Rebuild asks that surface
 * for a new mesh and steps frames until it is swapped in, after which Sample looks points up in
 * it. A floor added or moved after a rebuild was asked for shows only in a later one.
 */
#pragma once
// Small walkable scenes for navigation tests: flat floors made of one quad each.
#include <gtest/gtest.h>

#include "core/game_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"

namespace lumora {

// A unit quad facing up, centred on its origin.
inline MeshHandle UnitQuad() {
  // Made on the first call and shared by every floor after it, so a test that edits vertices must
  // put its own copy on the floor first.
  static MeshHandle handle = [] {
    Mesh m;
    m.name = "test-floor-quad";
    for (glm::vec3 p :
         {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(0.5f, 0, -0.5f), glm::vec3(0.5f, 0, 0.5f), glm::vec3(-0.5f, 0, 0.5f)})
      m.vertices.push_back({p, glm::vec3(0, 1, 0), glm::vec4(1.0f)});
    // Wound so that both triangles' cross products point along +y, matching the vertex normals.
    m.indices = {0, 3, 2, 0, 2, 1};
    m.RecomputeBounds();
    return MeshLibrary::Add(std::move(m));
  }();
  return handle;
}

// A floor of width x depth whose top is at centre.y.
inline GameObject* AddFloor(Scene& scene, GameObject* parent, glm::vec3 centre, glm::vec2 size,
                            int area = NavArea::Walkable, bool active = true) {
  GameObject* floor = scene.Create("Floor", parent);
  floor->SetActive(active);
  floor->transform.localPosition = centre;
  // The quad spans -0.5 to 0.5, so the scale is the size: {8, 8} centred at x = 16 covers x from
  // 12 to 20.
  floor->transform.localScale = glm::vec3(size.x, 1.0f, size.y);
  floor->AddComponent<MeshRenderer>(UnitQuad(), Material{});
  floor->AddComponent<NavMeshSource>(area);
  return floor;
}

inline NavMeshSurface* AddSurface(Scene& scene) { return scene.Create("Surface")->AddComponent<NavMeshSurface>(); }

inline NavMeshAgent* AddAgent(Scene& scene, glm::vec3 at, float speed = 3.5f) {
  GameObject* o = scene.Create("Agent");
  o->transform.localPosition = at;
  auto* agent = o->AddComponent<NavMeshAgent>();
  agent->speed = speed;
  agent->radius = 0.3f;
  return agent;
}

inline float Horizontal(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavFixture : public HeadlessFixture {
 protected:
  // Rebuilds and steps until the swap.
  void Rebuild(NavMeshSurface* surface) {
    NavMeshRebuild r = surface->UpdateNavMesh();
    // A timeout fails the test but returns only from this helper; the calling test runs on.
    ASSERT_TRUE(StepUntil([&] { return r.isDone(); }, 600));
  }
  NavMeshHit Sample(glm::vec3 p, float maxDistance = 100.0f, int mask = ALL_AREAS) {
    NavMeshHit hit;
    NavMesh::SamplePosition(p, hit, maxDistance, mask);
    return hit;
  }
};

}  // namespace lumora
