#pragma once
// Frame-stepped interface animations. Not a component: a component owns one and runs its
// routines as its own (StartRoutine(animator->FadeOut(panel, 2))). The slides of one owner
// run one after another, in the order they were started; the owner must outlive them.
#include <glm/glm.hpp>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace lumora {

class GameObject;
class Button;

class CustomAnimation {
 public:
  static constexpr float ARRIVAL_DISTANCE = 0.1f;
  static constexpr float SCALE_SPEED = 100.0f;

  // True while one of its slides is moving something.
  bool isSliding = false;

  // Moves the local position toward destination by speed x the unscaled frame time (as a
  // fraction of the way, at most all of it) until within 0.1; it is not snapped onto it.
  Routine MoveObjectLerpAnimation(Ref<GameObject> objectToMove, glm::vec3 destination, float speed);
  // The object's CanvasGroup: alpha grows by speed x the physics time step a frame; at 1 the
  // group takes touches again, and the routine ends a frame later.
  Routine FadeIn(Ref<GameObject> object, float speed);
  // Stops the group taking touches at once, then lowers alpha until 0.
  Routine FadeOut(Ref<GameObject> object, float speed);
  // Shrinks every axis by 100 x the physics time step a frame, clamped at 0, then hides it.
  Routine ScaleToZero(Ref<GameObject> object);
  Routine DelayedObjectDisable(Ref<GameObject> object, float delay);
  Routine DelayedObjectEnable(Ref<GameObject> object, float delay);
  Routine DelayedButtonInteractable(Ref<Button> button, float delay, bool state);
};

}  // namespace lumora
