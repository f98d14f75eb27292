#pragma once
// The keeper's one-finger drag control: a virtual joystick anchored where the finger went
// down, a look-ahead test for walkable ground, sliding along edges, the cart and the shared
// speed boost.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace lumora {

class Animator;
class CartAnimator;
class CharacterController;
class GameObject;
class Input;
class PlayerManager;
class Transform;

class PlayerMover : public Component {
 public:
  static constexpr glm::vec3 BUGGY_BODY_POSITION{-0.238f, -0.786f, -0.015f};
  static constexpr glm::vec3 BUGGY_PLAYER_SCALE{0.3f, 0.3f, 0.3f};
  static constexpr float BASE_SPEED = 4.6f;
  static constexpr float BUGGY_SPEED = 7.5f;
  static constexpr float SPEED_BONUS_FACTOR = 1.35f;
  static constexpr float SPEED_BONUS_DURATION = 300.0f;
  static constexpr float MAX_EDGE_DISTANCE = 2.0f;
  // How far below the look-ahead point ground still counts.
  static constexpr float WALKABLE_RAY_LENGTH = 5.0f;
  // The nearest walkable point is searched within this radius.
  static constexpr float NEAREST_WALKABLE_RADIUS = 100.0f;
  // A keeper at or below this height has fallen off the ground.
  static constexpr float FALL_HEIGHT = 0.75f;
  static constexpr float BOOSTED_VICTORY_SPEED = 1.5f;

  // Shared by every keeper of the run, so a boost survives scene changes; never stored.
  static bool speedBonus;
  static float speedBonusActivationTime;  // game time in seconds, -1 when never activated
  // Raised at every touch-down handled by the mover, and at the first key or stick push of a walk.
  static Event<> onDisableCrossPromoWhenMoving;
  static void ResetStatics();

  // Set in the scene.
  Ref<GameObject> body;
  Ref<GameObject> buggy;
  Ref<GameObject> speedTrailFX;
  Ref<CartAnimator> cartAnimator;
  Ref<GameObject> playerMesh;

  glm::vec2 clicPosition{0.0f};
  Ref<Animator> animator;
  glm::vec3 initialBodyPosition{0.0f};
  glm::vec3 basePlayerScale{1.0f};
  bool isInCart = false;
  float speed = BASE_SPEED;
  bool controlsEnabled = true;

  void Awake() override;
  // Speed, boost, trail and "VictorySpeed": every frame tick, whatever the phase.
  void Update() override;

  void Init();
  // One frame of the drag control; the frame of a touch-down itself does not move. WASD, the
  // arrows and a pad's stick walk too; the last pressed of them and the finger leads.
  void Move();
  // True from a key or stick push until the next touch-down: the keys lead the walk and a drag
  // under way is ignored.
  bool keysLead() const { return keysLead_; }
  // The walk the keys ask for, screen up = W/Up, normalised (zero when none or they cancel).
  static glm::vec2 KeyWalk(const Input& input);
  void ToggleCartMode();
  void ResetAnimationVelocity();
  void LookAtAnimal(const Transform& target);
  void ActivateSpeedBonus();
  void LockControls() { controlsEnabled = false; }
  void UnlockControls() { controlsEnabled = true; }
  bool AreControlsEnabled() const { return controlsEnabled; }

  Transform* holder() const;
  // The nearest point of the walkable mesh within 100 units, else the keeper's own position.
  glm::vec3 NearestWalkablePoint(glm::vec3 point) const;

 private:
  void ComputeSpeed();
  static bool AWalkKeyWentDown(const Input& input);
  void FirstTouch();
  // Steps 2-7 of a walk: facing, look-ahead, sliding, the move; amount 0..1 of full speed.
  void Walk(glm::vec3 direction, float amount);
  bool CanWalk(glm::vec3 direction) const;
  // This frame's move where no ground lies ahead: at most one step, along the walkable mesh.
  glm::vec3 SlideAlongEdge(glm::vec3 direction, float step) const;
  void RideCart();
  void LeaveCart();
  void RememberBodyPose();

  Ref<CharacterController> controller_;
  Ref<GameObject> holder_;
  bool bodyPoseTaken_ = false;
  bool keysLead_ = false;
  bool padWalking_ = false;
};

}  // namespace lumora
