/*
 * Gives the physics tests a scene they fill one collider at a time. Both helpers create an object,
 * set its layer and position, add a collider that is solid or a trigger, and return the object so
 * a test can move it or add components. The helpers do not step the world; a test does that itself
 * before it expects trigger events.
 */
#pragma once
// Small scenes for the physics tests: boxes and spheres on named layers.
#include <string>
#include <vector>

#include "core/game_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "support/headless_fixture.h"

namespace lumora {

class PhysicsFixture : public HeadlessFixture {
 protected:
  PhysicsFixture() { RegisterGameNames(); }
  ~PhysicsFixture() override { RegisterGameNames(); }

  GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = Layer::Default,
                  bool trigger = false) {
    GameObject* go = scene().Create(name);
    go->layer = layer;
    go->transform.localPosition = position;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
  }
  // Takes a radius where Box takes full side lengths: the default 0.5 makes a ball one unit
  // across.
  GameObject* Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, int layer = Layer::Default,
                   bool trigger = false) {
    GameObject* go = scene().Create(name);
    go->layer = layer;
    go->transform.localPosition = position;
    auto* ball = go->AddComponent<SphereCollider>();
    ball->radius = radius;
    ball->isTrigger = trigger;
    return go;
  }
};

}  // namespace lumora
