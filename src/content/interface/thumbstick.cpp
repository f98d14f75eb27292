/*
 * Builds the walking thumbstick as a ring and a knob on a stretched holder, and hands their
 * transforms, with the holder's CanvasGroup, to the DragJoystick that the caller gets back. The
 * whole stick starts invisible through the group's alpha.
 */
#include "content/interface/thumbstick.h"

#include "content/interface/onboarding_look.h"
#include "content/interface/widgets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/drag_joystick.h"

namespace lumora {

namespace {
constexpr float RING_SIZE = 240.0f;  // reference pixels
constexpr float KNOB_SIZE = 110.0f;
constexpr float RING_OPACITY = 0.8f;
}  // namespace

DragJoystick* BuildDragJoystick(Scene& scene, GameObject* canvas) {
  GameObject* stick = UiStretched(scene, "DragJoystick", canvas);
  auto* group = stick->AddComponent<CanvasGroup>();
  // The holder covers the whole canvas, so without this it could catch touches meant for what lies
  // under it.
  group->blocksRaycasts = false;
  group->interactable = false;
  group->alpha = 0.0f;
  // Anchored at the lower left, so a screen point set as its position is where it draws.
  GameObject* ring = UiElement(scene, "Ring", stick, {0.0f, 0.0f}, {RING_SIZE, RING_SIZE}, {0.0f, 0.0f});
  AddPicture(ring, StickRing(), {1.0f, 1.0f, 1.0f, RING_OPACITY})->raycastTarget = false;
  // Created after the ring, so it is drawn over it.
  GameObject* knob = UiElement(scene, "Knob", stick, {0.0f, 0.0f}, {KNOB_SIZE, KNOB_SIZE}, {0.0f, 0.0f});
  AddPicture(knob, StickKnob())->raycastTarget = false;

  auto* joystick = stick->AddComponent<DragJoystick>();
  joystick->ring = ring->GetComponent<RectTransform>();
  joystick->knob = knob->GetComponent<RectTransform>();
  joystick->group = group;
  return joystick;
}

}  // namespace lumora
