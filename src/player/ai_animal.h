#pragma once
// A wild animal of a hunting biome: it wanders near its spawn point, runs from the keeper,
// calms down two seconds after the keeper has left it, freezes while a dart flies at it,
// sleeps when the dart hits, and is collected by the keeper walking into it while asleep: it
// shrinks away in a puff of smoke and the keeper carries one more of its species.
#include <glm/glm.hpp>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace lumora {

class AnimalAnimator;
class Collider;
class GameObject;
class MeshCollider;
class NavMeshAgent;
class PlayerManager;

enum class AnimalState { WANDERING = 0, FLEEING = 1, LOCKED = 2 };

class AIAnimal : public Component {
 public:
  static constexpr float WANDER_MOVE_MIN_DISTANCE = 1.0f;
  static constexpr float WANDER_MOVE_MAX_DISTANCE = 5.0f;
  static constexpr float FLEEING_MOVE_DISTANCE = 7.5f;
  static constexpr float MIN_DELAY_BETWEEN_MOVES = 15.0f;
  static constexpr float MAX_DELAY_BETWEEN_MOVES = 25.0f;
  static constexpr float RUN_SPEED = 4.0f;
  static constexpr float WALK_SPEED = 1.5f;
  static constexpr float DEFAULT_CIRCLE_SCALE = 4.0f;
  static constexpr float DELAY_BEFORE_LOSING_CAPTURE_STATE = 2.0f;
  static constexpr float ARRIVAL_DISTANCE = 0.25f;  // horizontal
  static constexpr float WALKABLE_SEARCH_DISTANCE = 100.0f;
  static constexpr float DEFAULT_SMOKE_SECONDS = 1.0f;  // a puff without a particle burst

  // Set in the scene (the animal's template).
  ResourceType animalType = ResourceType::ELEPHANT;
  float runSpeedFactor = 1.0f;
  Ref<GameObject> mainTransform;  // the visual model, turned apart from the agent
  Ref<GameObject> captureCircle;
  Ref<GameObject> stunnedFx;
  Ref<GameObject> sniperButton;
  Template smokeTemplate;
  Ref<GameObject> bodyRenderer;  // the animated body whose pose the body-shaped collider takes
  Ref<MeshCollider> meshCollider;
  Ref<Collider> huntingCollider;
  Ref<Collider> stunnedCollider;

  glm::vec3 INITIAL_POSITION{0.0f};
  AnimalState animalState = AnimalState::WANDERING;
  Ref<GameObject> playerToFlee;
  float delayBetweenMoves = 0.0f;
  float lastMoveTime = 0.0f;
  float currentCaptureTime = 0.0f;
  bool isStunned = false;
  bool isCaught = false;
  bool initialized = false;
  Ref<PlayerManager> playerManager;
  Ref<NavMeshAgent> agent;
  Ref<AnimalAnimator> animalAnimator;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void StartHunting();
  void EnableCircle();
  void DisableCircle();
  void ShowSniperButton();
  void HideSniperButton();
  void LockAnimal();
  void UnlockAnimal();
  void Stun();
  void Catch();
  void RecomputeMeshCollider();
  void ShowStunFx();
  AnimalState GetAnimalState() const { return animalState; }
  ResourceType GetAnimalType() const { return animalType; }

  glm::vec3 DefineNextDestination();
  bool IsMoving() const { return IsRoutineRunning(currentTask_); }
  bool IsCalmingDown() const { return IsRoutineRunning(calmDown_); }

 private:
  void SetDestination(glm::vec3 destination, bool force);
  void SetLocked(bool locked);
  glm::vec3 NearestWalkablePoint(glm::vec3 point) const;
  void DrawDelay();
  void TurnTowardPath();
  static bool KeeperControlsEnabled(Collider& keeper);
  Routine Move(glm::vec3 destination);
  Routine LoseCaptureState();
  Routine ReduceAndRemove();

  RoutineId currentTask_{};
  RoutineId calmDown_{};
};

}  // namespace lumora
