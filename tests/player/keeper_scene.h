#pragma once
// A small headless scene for the keeper: a ready conductor, walkable floors and the keeper as
// the scenes set it up, with helpers to drag a finger across the screen.
#include <glm/glm.hpp>

#include "content/models/world.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "player/player_manager.h"
#include "player/player_mover.h"
#include "support/headless_fixture.h"

namespace lumora::test {

class KeeperScene : public HeadlessFixture {
 protected:
  static constexpr glm::vec2 ANCHOR{270.0f, 300.0f};  // screen pixels, clear of any interface

  // Builds the scene with floors (x-z centre, half size, top at height 1) and the keeper at
  // start, then runs the frame on which the keeper starts up.
  void Build(std::initializer_list<std::pair<glm::vec2, glm::vec2>> floors, glm::vec3 start = {0.0f, 1.0f, 0.0f}) {
    Scene& s = LoadEmptyScene();
    s.BeginBuild();
    GameObject* conductor = s.Create("GameManager");
    auto* game = conductor->AddComponent<GameManager>();
    game->isReady = true;
    game->SetEnabled(false);  // ready at once, without bringing up a whole game
    for (auto [center, half] : floors) {
      GameObject* floor = s.Create("Floor");
      floor->layer = Layer::Walkable;
      auto* box = floor->AddComponent<BoxCollider>();
      box->center = {center.x, 0.5f, center.y};
      box->size = {half.x * 2.0f, 1.0f, half.y * 2.0f};
    }
    keeper = s.Create("Player");
    keeper->tag = "Player";
    keeper->AddComponent<PlayerMover>();
    PlaceKeeper(s, start);
    s.EndBuild();
    mover = keeper->GetComponent<PlayerMover>();
    manager = keeper->GetComponent<PlayerManager>();
    Step();
    ASSERT_TRUE(manager->initialized);
  }

  glm::vec3 Position() const { return keeper->transform.position(); }
  Animator& BodyAnimator() const { return *mover->animator; }
  float Velocity() const { return BodyAnimator().GetFloat("velocity"); }

  // The touch-down frame: the anchor is taken, the keeper does not move yet.
  void TouchDown(glm::vec2 at = ANCHOR) {
    input().QueuePointer(true, at);
    Step();
  }
  // Moves the held finger to anchor + offset and holds it there for the given frames.
  void Hold(glm::vec2 offset, int frames, glm::vec2 anchor = ANCHOR) {
    input().QueuePointerMove(anchor + offset);
    Step(frames);
  }
  void Release() {
    input().QueuePointer(false, input().pointerPosition());
    Step();
  }
  // Horizontal distance walked in one second of drag, measured after the touch-down frame.
  glm::vec3 DragOneSecond(glm::vec2 offset) {
    TouchDown(ANCHOR);
    glm::vec3 from = Position();
    Hold(offset, 60);
    glm::vec3 walked = Position() - from;
    Release();
    return walked;
  }

  GameObject* keeper = nullptr;
  PlayerMover* mover = nullptr;
  PlayerManager* manager = nullptr;
};

inline float Horizontal(glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); }

}  // namespace lumora::test
