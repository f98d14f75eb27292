#pragma once
// Aiming through the scope and the one dart of a hunt: a drag moves the aim off the hunted
// animal, lifting the finger fires along the middle of the screen, and the camera rides
// behind the dart until it lands.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"

namespace lumora {

class AIAnimal;
class Camera;
class GameObject;
class PlayerHuntingManager;
class PlayerManager;

class PlayerAimingManager : public Component {
 public:
  static constexpr float AIMING_CAMERA_FOV = 80.0f;  // vertical, degrees
  static constexpr float BASE_CAMERA_FOV = 60.0f;
  static constexpr float MAX_X_DELTA = 4.0f;
  static constexpr float MAX_Y_DELTA = 2.25f;
  static constexpr float DART_SPEED = 6.0f;            // units per second
  static constexpr float DART_ROTATION_SPEED = 20.0f;  // degrees per frame
  static constexpr float MAX_DART_RANGE = 8.0f;
  static constexpr float DELTA_FACTOR = 30.0f;  // world units for a drag across the whole screen
  static constexpr float AIM_HEIGHT = 1.0f;
  static constexpr float DART_START_DISTANCE = 1.0f;  // in front of the camera
  static constexpr float DART_ARRIVAL_DISTANCE = 0.1f;
  static constexpr float CAMERA_BEHIND_DART = 2.5f;
  static constexpr float CAMERA_ABOVE_DART = 1.0f;
  static constexpr float SLEEP_SETTLE_SECONDS = 0.5f;  // after the sleep clip, before the view returns

  // Set in the scene.
  Ref<PlayerManager> playerManager;
  Ref<PlayerHuntingManager> playerHuntingManager;
  Ref<Camera> playerCamera;
  Ref<GameObject> sniperCanvas;
  Ref<GameObject> playerBody;
  Template dartTemplate;
  // The sounds of the throw and of a dart that finds its animal.
  static constexpr const char* THROW_SOUND = "Throw";
  static constexpr const char* HIT_SOUND = "Hit";

  Ref<AIAnimal> targetTransform;
  glm::vec3 initialAimingTarget{0.0f};
  glm::vec3 realAimingTarget{0.0f};
  glm::vec2 initialClicPosition{0.0f};
  glm::vec3 delta{0.0f};
  float DELTA_FACTOR_X = 0.0f;
  float DELTA_FACTOR_Y = 0.0f;
  bool shooting = false;
  bool pressed = false;

  void Update() override;
  void InitAimingSystem(AIAnimal* aimingTarget);
  bool IsDartFlying() const { return IsRoutineRunning(dartRoutine_); }

 private:
  void Shoot();
  Routine ThrowDart(Ref<GameObject> dart, Physics::RaycastHit hit, bool anyHit, Ref<AIAnimal> animal, bool isHit);

  // The touch that started the hunt went down on this frame; it is not an aiming touch.
  uint64_t huntStartFrame_ = 0;
  RoutineId dartRoutine_{};
};

}  // namespace lumora
