// Ray tests: layer masks, triggers, rays from the camera, and mesh colliders whose triangles
// are replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/game_names.h"
#include "platform/physics/physics_scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"

namespace lumora {
namespace {

constexpr float EPS = 1e-3f;

class RaycastTest : public PhysicsFixture {
 protected:
  // A "Walkable" floor with its top at y = 0, a "default" crate on it (top at 2.5) and a trigger
  // volume above the crate (bottom at 4.5).
  void SetUp() override {
    floor = Box("floor", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20), Layer::Walkable);
    crate = Box("crate", glm::vec3(0, 2, 0), glm::vec3(1.0f));
    // Spans y = 4.5 to 5.5, so a ray coming down from y = 10 meets the zone first, then the crate
    // at 2.5, then the floor at 0. The mask and the trigger flag decide which of the three is
    // reported.
    zone = Box("zone", glm::vec3(0, 5, 0), glm::vec3(1.0f), Layer::Default, true);
  }
  GameObject* floor = nullptr;
  GameObject* crate = nullptr;
  GameObject* zone = nullptr;
};

TEST_F(RaycastTest, MasksAndTriggersChooseTheNearestHit) {
  struct Case {
    const char* label;
    int mask;
    bool triggers;
    float maxDistance;
    const char* hitName;  // nullptr: no hit
    float hitY;
  };
  const Case cases[] = {
      {"everything solid: the crate", ALL_LAYERS, false, 100, "crate", 2.5f},
      {"walkable only: through the crate to the floor", Physics::GetMask({"Walkable"}), false, 100, "floor", 0.0f},
      {"default only", Physics::GetMask({"default"}), false, 100, "crate", 2.5f},
      {"triggers when asked", ALL_LAYERS, true, 100, "zone", 5.5f},
      {"a layer nobody is on", Physics::GetMask({"Animal"}), false, 100, nullptr, 0},
      {"floor just out of reach", Physics::GetMask({"Walkable"}), false, 9.99f, nullptr, 0},
      {"floor just in reach", Physics::GetMask({"Walkable"}), false, 10.01f, "floor", 0.0f},
      {"unlimited length", Physics::GetMask({"Walkable"}), false, INFINITY, "floor", 0.0f},
  };
  for (bool afterStep : {false, true}) {  // colliders made this frame are already in the world
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (afterStep ? " (after a step)" : ""));
      Physics::RaycastHit hit;
      // The direction has length 3 on purpose: distances stay in world units whatever its length.
      // The crate's top at 2.5 must come back as 7.5 from the start, not 2.5, and a reach of 9.99
      // must just miss the floor 10 below.
      bool got = Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -3, 0), hit, c.maxDistance, c.mask, c.triggers);
      ASSERT_EQ(got, c.hitName != nullptr);
      // After a miss the hit is not read.
      if (!got) continue;
      EXPECT_EQ(hit.collider->gameObject()->name, c.hitName);
      EXPECT_NEAR(hit.point.y, c.hitY, EPS);
      EXPECT_NEAR(hit.distance, 10.0f - c.hitY, EPS);
      EXPECT_NEAR(glm::dot(hit.normal, glm::vec3(0, 1, 0)), 1.0f, EPS);
    }
    Step();
  }
}

TEST_F(RaycastTest, DisabledOrMovedCollidersAreSeenAsTheyAre) {
  Physics::RaycastHit hit;
  // No step or sync follows, so the next ray shows that disabling takes effect at once: it passes
  // where the crate stands and reaches the floor.
  crate->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), hit, 100));
  EXPECT_EQ(hit.collider->gameObject(), floor);

  crate->GetComponent<BoxCollider>()->SetEnabled(true);
  crate->transform.localPosition = glm::vec3(5, 2, 0);
  // Carries the changed transform into the physics world without a step. Both places are then
  // tested: the crate is found at x = 5 and no longer at x = 0.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(glm::vec3(5, 10, 0), glm::vec3(0, -1, 0), hit, 100));
  EXPECT_EQ(hit.collider->gameObject(), crate);
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), hit, 100));
  EXPECT_EQ(hit.collider->gameObject(), floor);
}

TEST_F(RaycastTest, ARayFromTheCameraThroughTheScreenCentre) {
  GameObject* eye = scene().Create("Camera");
  eye->transform.localPosition = glm::vec3(0, 30, 0);
  // Camera space looks along +z: turn it to look straight down.
  eye->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  auto* camera = eye->AddComponent<Camera>();
  // Half the viewport size is the screen's centre, so the ray runs straight down the camera's axis
  // from (0, 30, 0).
  Ray ray = camera->ScreenPointToRay(Camera::ViewportSize() * 0.5f);
  Physics::RaycastHit hit;
  // The zone is on the default layer and nearer to the camera than the crate. It is passed over
  // because this call does not ask for triggers.
  ASSERT_TRUE(Physics::Raycast(ray, hit, INFINITY, Physics::GetMask({"Walkable", "default"})));
  EXPECT_EQ(hit.collider->gameObject(), crate);
  EXPECT_NEAR(hit.point.x, 0.0f, EPS);
  EXPECT_NEAR(hit.point.y, 2.5f, EPS);
}

// Two triangles making a square of side 2 at height y, centred on (x, y, 0), in local space.
Mesh Square(float x, float y) {
  Mesh m;
  for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
    m.vertices.push_back({.position = glm::vec3(x + c.x, y, c.y)});
  // Both triangles are wound so that their normals point to +y, towards the rays that come from
  // above.
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

TEST_F(RaycastTest, AReplacedMeshIsHitAndTheOldOneIsNot) {
  GameObject* animal = scene().Create("animal");
  animal->layer = Layer::AnimalPart;
  animal->transform.localPosition = glm::vec3(0, 0, 10);
  animal->transform.localScale = glm::vec3(2.0f);
  auto* body = animal->AddComponent<MeshCollider>();
  const int parts = Physics::GetMask({"AnimalPart"});
  // Drops a ray at the given x through z = 10, where the animal stands, and returns the world
  // height it hits. A miss gives -1, which cannot be mistaken for a hit because the squares lie at
  // 2 and 4.
  auto hitY = [&](float x) -> float {
    Physics::RaycastHit hit;
    if (!Physics::Raycast(glm::vec3(x, 20, 10), glm::vec3(0, -1, 0), hit, 100, parts)) return -1.0f;
    EXPECT_EQ(hit.collider, body);
    return hit.point.y;
  };
  EXPECT_EQ(hitY(0), -1.0f) << "no triangles yet";

  body->SetMesh(Square(0, 1));  // scaled by the object: y = 2, x within ±2
  EXPECT_NEAR(hitY(0), 2.0f, EPS);
  // Without the object's scale of 2 the square would end at x = 1, so a hit at 1.9 shows that the
  // scale reaches the triangles.
  EXPECT_NEAR(hitY(1.9f), 2.0f, EPS);

  body->SetMesh(Square(3, 2));  // x within 4..8 at y = 4
  // The first square covered x = 0, so this miss shows that its triangles went with the
  // replacement, before any step.
  EXPECT_EQ(hitY(0), -1.0f);
  EXPECT_NEAR(hitY(6), 4.0f, EPS);
  Step();
  EXPECT_NEAR(hitY(6), 4.0f, EPS);

  // An empty mesh is accepted and leaves the collider with nothing to hit.
  body->SetMesh(Mesh{});
  EXPECT_EQ(hitY(6), -1.0f);
}

}  // namespace
}  // namespace lumora
