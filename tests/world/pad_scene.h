#pragma once
// A small headless zoo: a square walkable floor under a world manager, pads built by the zoo's
// templates, solid holes cut where a test wants ground missing, the inventory and the keeper.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/models/model_mesh.h"
#include "content/zoo/pads.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/inventory_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/shapes.h"
#include "platform/store/stored_settings.h"
#include "support/headless_fixture.h"
#include "world/platform.h"
#include "world/world_manager.h"

namespace lumora::test {

// The test floor: x-z centre and half size.
struct FloorRect {
  glm::vec2 center{0.0f};
  glm::vec2 half{30.0f};
};

class PadScene : public HeadlessFixture {
 protected:
  static constexpr glm::vec3 AWAY{-25.0f, 1.0f, -25.0f};  // where the keeper waits off every pad

  // Builds the scene with `gold` in the inventory and runs the world manager's start-up.
  void Build(const std::vector<PadLayout>& pads, int gold, const std::vector<glm::vec3>& holes = {},
             FloorRect rect = FloorRect()) {
    settings().SetInt("Inventory_GOLD", gold);
    Scene& s = LoadEmptyScene();
    s.BeginBuild();
    inventory = s.Create("InventoryManager")->AddComponent<InventoryManager>();
    GameObject* root = s.Create("WorldManager");
    world = root->AddComponent<WorldManager>();
    auto* surface = root->AddComponent<NavMeshSurface>();
    world->walkableSurfaces.emplace_back(surface);
    GameObject* floor = s.Create("TestFloor", root);
    std::string meshName = "TestFloor/" + std::to_string(rect.half.x) + "x" + std::to_string(rect.half.y);
    floor->transform.localPosition = {rect.center.x, 0.0f, rect.center.y};
    models::AddRenderer(floor,
                        models::SharedMesh(meshName,
                                           [rect] {
                                             Mesh m;
                                             m.Append(
                                                 shapes::Box({rect.half.x * 2, 0.1f, rect.half.y * 2}, glm::vec4(1.0f)),
                                                 models::Place({0.0f, 0.95f, 0.0f}));
                                             return m;
                                           }),
                        false);
    floor->AddComponent<NavMeshSource>();
    for (glm::vec3 at : holes) {
      GameObject* hole = s.Create("Hole", root);
      hole->transform.localPosition = at;
      hole->AddComponent<NavMeshObstacleBox>(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f, 2.0f, 1.0f));
    }
    platforms.clear();
    for (const PadLayout& layout : pads) platforms.push_back(BuildPad(s, root, layout));
    keeper = s.Create("Player");
    keeper->layer = Layer::Player;
    keeper->transform.localPosition = AWAY;
    auto* body = keeper->AddComponent<CapsuleCollider>();
    body->center = {0.0f, 0.9f, 0.0f};
    s.EndBuild();
    inventory->InitializeInventory();  // the conductor's job in a whole scene
    ASSERT_TRUE(StepUntil([this] { return world->initialized; }, 60));
  }

  int Gold() const { return inventory->GetResourceAmmount(ResourceType::GOLD); }
  void StepOnto(Platform* pad) {
    keeper->transform.SetPosition(pad->transform().TransformPoint(Platform::relativeCenterPosition));
  }
  void StepOff() { keeper->transform.SetPosition(AWAY); }
  int Stored(Platform* pad) { return settings().GetInt(pad->GetUniqueId(), 0); }

  WorldManager* world = nullptr;
  InventoryManager* inventory = nullptr;
  GameObject* keeper = nullptr;
  std::vector<Platform*> platforms;
};

}  // namespace lumora::test
