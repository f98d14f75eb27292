// The keeper's capsule: walking on flat ground at its exact speed, sliding along walls, never
// passing through them, and what stops it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_names.h"
#include "platform/physics/physics_scene.h"

namespace lumora {
namespace {

constexpr float SPEED = 4.6f;
constexpr float DT = 1.0f / 60.0f;

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

class CharacterControllerTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    Box("floor", glm::vec3(0, -0.5f, 0), glm::vec3(200, 1, 200), Layer::Walkable);
    keeper = scene().Create("keeper");
    keeper->layer = Layer::Player;
    controller = keeper->AddComponent<CharacterController>();
    Step();
  }
  // One frame of walking in a direction, pressed down as the keeper's drag does.
  void Walk(glm::vec3 direction, int frames, float speed = SPEED) {
    for (int i = 0; i < frames; ++i) {
      controller->Move(speed * DT * (glm::normalize(direction) + glm::vec3(0, -1, 0)));
      Step();
    }
  }
  glm::vec3 Position() const { return keeper->transform.position(); }

  GameObject* keeper = nullptr;
  CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, WalksFlatGroundAtExactlyItsSpeed) {
  for (glm::vec3 direction : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 1), glm::vec3(-0.3f, 0, -0.7f)}) {
    SCOPED_TRACE(direction.x);
    glm::vec3 start = Position();
    Walk(direction, 60);
    EXPECT_NEAR(glm::length(Flat(Position() - start)), SPEED, SPEED * 0.01f);
    EXPECT_NEAR(glm::dot(glm::normalize(Flat(Position() - start)), glm::normalize(Flat(direction))), 1.0f, 1e-4f);
    EXPECT_GE(Position().y, -1e-3f) << "never sinks into the floor";
    EXPECT_LE(Position().y, 0.01f) << "stays on it";
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(glm::length(Flat(controller->velocity())), SPEED, SPEED * 0.01f);
  }
}

TEST_F(CharacterControllerTest, FallsFreelyWhereThereIsNoGround) {
  keeper->transform.localPosition = glm::vec3(0, 5, 0);
  EXPECT_FALSE(controller->Move(glm::vec3(0.1f, -0.5f, 0)));
  EXPECT_NEAR(Position().y, 4.5f, 1e-4f);
  EXPECT_NEAR(Position().x, 0.1f, 1e-4f);
  EXPECT_FALSE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndNeverPassesThrough) {
  // A wall across +x whose face is at x = 3.
  Box("wall", glm::vec3(3.1f, 2, 0), glm::vec3(0.2f, 4, 100));
  const float limit = 3.0f - controller->radius + 1e-3f;
  struct Case {
    const char* label;
    float speed;
    int frames;
  };
  const Case cases[] = {
      {"walking", SPEED, 120},
      {"a huge step in one frame", 3000.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    keeper->transform.localPosition = glm::vec3(0.0f);
    float maxX = 0.0f;
    for (int i = 0; i < c.frames; ++i) {
      Walk(glm::vec3(1, 0, 1), 1, c.speed);
      maxX = std::max(maxX, Position().x);
    }
    EXPECT_LE(maxX, limit);
    EXPECT_NEAR(Position().x, 3.0f - controller->radius, 0.02f) << "rests against the face";
    // Straight at the wall the keeper would have gone speed * t / sqrt(2) along it: the sliding
    // part is kept, less only the short way to the wall.
    float along = c.speed * DT * static_cast<float>(c.frames) / std::sqrt(2.0f);
    EXPECT_NEAR(Position().z, along, along * 0.01f + 0.05f);
    EXPECT_LE(Position().y, 0.01f);
    EXPECT_GE(Position().y, -1e-3f);
  }
}

TEST_F(CharacterControllerTest, OnlySolidSceneryStopsTheKeeper) {
  struct Case {
    const char* label;
    int layer;
    bool trigger;
    bool blocks;
  };
  const Case cases[] = {
      {"a solid crate", Layer::Default, false, true},
      {"a walkable step", Layer::Walkable, false, true},
      {"a trigger volume", Layer::Default, true, false},
      {"a visitor", Layer::Walker, false, false},
      {"an animal's body part", Layer::AnimalPart, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LoadEmptyScene();
    SetUp();
    Box("obstacle", glm::vec3(0, 1, 2), glm::vec3(1, 2, 1), c.layer, c.trigger);
    // The keeper's own body collider never stops it.
    auto* body = keeper->AddComponent<CapsuleCollider>();
    body->radius = 0.45f;
    Step();
    Walk(glm::vec3(0, 0, 1), 30);  // 2.3 units: through the obstacle unless blocked
    if (c.blocks)
      EXPECT_NEAR(Position().z, 1.5f - controller->radius, 0.02f);
    else
      EXPECT_NEAR(Position().z, SPEED * 0.5f, SPEED * 0.005f);
  }
}

TEST_F(CharacterControllerTest, ItsLayerRowOfTheMatrixApplies) {
  Box("crate", glm::vec3(0, 1, 2), glm::vec3(1, 2, 1));
  Physics::IgnoreLayerCollision(Layer::Player, Layer::Default);
  Step();
  Walk(glm::vec3(0, 0, 1), 30);
  EXPECT_NEAR(Position().z, SPEED * 0.5f, SPEED * 0.005f);
}

}  // namespace
}  // namespace lumora
