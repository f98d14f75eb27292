#pragma once
// The keeper as the zoo's trigger tests need it: an object named "Player" on the keeper's layer
// with a small body the triggers detect, and a PlayerManager that only keeps its phase.
#include <glm/glm.hpp>

#include "core/game_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "player/player_manager.h"

namespace lumora::test {

inline PlayerManager* AddStandInKeeper(Scene& s, glm::vec3 at) {
  GameObject* keeper = s.Create("Player");
  keeper->layer = Layer::Player;
  keeper->transform.localPosition = at;
  keeper->AddComponent<SphereCollider>()->radius = 0.4f;
  auto* manager = keeper->AddComponent<PlayerManager>();
  manager->SetEnabled(false);  // only its phase matters here
  return manager;
}

}  // namespace lumora::test
