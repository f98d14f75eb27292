#pragma once
// The hunt on the keeper's side: which wild animals in the hunting zone can be tapped, the
// tap that starts a hunt, the camera's jump to the catch view and its glide back behind the
// keeper once the dart has done its work.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace lumora {

class AIAnimal;
class Camera;
class Collider;
class GameObject;
class PlayerAimingManager;
class PlayerMover;
class Transform;

class PlayerHuntingManager : public Component {
 public:
  // A camera this close to where it is going has arrived.
  static constexpr float CAMERA_ARRIVAL_DISTANCE = 0.2f;
  // How far ahead of the catch-view point (along the body's forward) the camera drifts.
  static constexpr float CATCH_VIEW_FORWARD_OFFSET = 1.5f;
  static constexpr float CAMERA_SPEED_FACTOR = 2.0f;  // share of the way per second
  static constexpr float AIM_HEIGHT = 1.0f;           // the animal is looked at this high

  // Set in the scene.
  Ref<PlayerMover> playerMover;
  Ref<GameObject> body;
  Ref<GameObject> cameraCatchViewPosition;
  Ref<Camera> playerCamera;
  Ref<GameObject> sniperCanvas;
  Ref<PlayerAimingManager> playerAimingManager;
  Ref<Collider> triggerCollider;  // the hunting zone, on "PlayerHuntingZone"

  std::vector<Ref<AIAnimal>> targetableAnimals;
  Ref<AIAnimal> animalToTarget;
  glm::vec3 initialLocalCameraPosition{0.0f};

  void Awake() override;
  // The tap that starts a hunt, whatever the keeper's phase.
  void Update() override;

  void StartHunting(AIAnimal* target);
  void ManageHunting();
  void EndHunting();
  void RemoveTargetableAnimal(AIAnimal* animal);
  void EmptyTargetableAnimals();
  bool IsTargetable(const AIAnimal* animal) const;
  bool IsCameraReturning() const { return IsRoutineRunning(cameraReturnRoutine); }

  // What the hunting zone reports; see HuntingZone.
  void OnAnimalEnterZone(Collider& other);
  void OnAnimalExitZone(Collider& other);

 private:
  void TryStartHuntAtTouch(glm::vec2 screenPoint);
  Routine CameraReturn(int returnNumber);
  Routine TriggerReset();

  RoutineId cameraReturnRoutine{};
  int cameraReturnCount_ = 0;  // which return is the remembered one
};

// Sits on the hunting zone's trigger object and hands its animal contacts to the keeper's
// hunting component: trigger contacts go to the trigger's own object, and the keeper's own
// object also meets animals through his body.
class HuntingZone : public Component {
 public:
  Ref<PlayerHuntingManager> huntingManager;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace lumora
