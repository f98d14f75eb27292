#pragma once
// The feeding mini-game of one enclosure: the camera flies to a close view of the feeder, the
// player rubs it until it is full, the camera flies back and the panel returns.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace lumora {

class Camera;
class Collider;
class Enclos;
class GameObject;

enum class FeedingPhase { INIT_CAMERA = 0, FEEDING = 1, ENDING = 2, DISABLED = 3 };

class FoodFiller : public Component {
 public:
  // The feeder whose close-up is up, from the fill button's press until the camera is back.
  static Ref<FoodFiller> feeding;
  static void ResetStatics() { feeding.Reset(); }
  static constexpr float CAMERA_SPEED = 16.0f;
  static constexpr glm::vec3 INITIAL_FOOD_MESH_POSITION{-0.015f, 0.08f, 0.012f};
  static constexpr float DELAY_BETWEEN_FOOD_INSTANTIATIONS = 0.05f;
  static constexpr float DELAY_BETWEEN_FOOD_INCREASE = 0.05f;
  static constexpr float DELAY_BETWEEN_VIBRATIONS = 0.33f;
  static constexpr float BASE_CAMERA_FOV = 60.0f;
  static constexpr float FEEDING_CAMERA_FOV = 70.0f;
  static constexpr float ARRIVAL_DISTANCE = 0.5f;

  // Set in the scene.
  Ref<GameObject> feedingCameraWaypoint;
  Ref<Collider> mechanicCollider;  // on the "FeederMechanic" layer
  Template foodTemplate;           // a falling food piece
  Template fullFoodTemplate;       // the feeder's visible food, scaled by the fill ratio

  Ref<Enclos> enclosure;
  Ref<Camera> _camera;
  FeedingPhase feedingPhase = FeedingPhase::DISABLED;
  glm::vec3 initialCameraPosition{0.0f};
  // Local pose under the camera's parent (the keeper): restoring it is exact, so repeated
  // feedings never drift the camera away from the keeper.
  glm::vec3 initialCameraLocalPosition{0.0f};
  glm::quat initialCameraLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float lastFoodInstantiation = -1.0f;
  float lastFoodIncrease = -1.0f;
  float lastVibration = -1.0f;

  void Awake() override;
  void Update() override;

  void StartFilling();
  FeedingPhase GetFeedingPhase() const { return feedingPhase; }

 private:
  void CameraStep(glm::vec3 target);
  void UpdateInitCamera();
  void UpdateFeeding();
  void UpdateEnding();
  void SpawnFoodPiece(glm::vec3 hitPoint);
};

// On a food piece: it drops into the feeder, rests on the food and is gone 1.5 s after it
// was made.
class FoodInstanceDestroyer : public Component {
 public:
  static constexpr float timeToLive = 1.5f;
  static constexpr float FALL_GRAVITY = 9.81f;
  float spawnTime = 0.0f;
  float fallSpeed = 0.0f;
  float restHeight = -1e9f;  // world height where the fall stops

  void Awake() override;
  void Update() override;
};

// A spawner for trying food pieces in a scene: one piece every `delay` seconds.
class FoodGeneratorTEST : public Component {
 public:
  Template foodTemplate;
  Ref<GameObject> spawnPoint;
  float lastTime = -1.0f;
  float delay = 0.2f;

  void Update() override;
};

}  // namespace lumora
