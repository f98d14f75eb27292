/*
 * Steps interface objects through slides, fades and shrinks a frame at a time, as coroutines that
 * a component starts. Each routine holds a Ref and tests it again after a wait, so an object
 * destroyed meanwhile ends the work quietly. Only the slides share state: the busy flag that makes
 * one wait for another.
 */
#include "ui/custom_animation.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace lumora {

namespace {
// Frees the owner when the slide ends in any way, including a stop: a slide stopped halfway
// (its object was hidden) must not keep every later slide of the owner waiting.
struct SlideLease {
  bool& busy;
  explicit SlideLease(bool& b) : busy(b) { busy = true; }
  ~SlideLease() { busy = false; }
  SlideLease(const SlideLease&) = delete;
  SlideLease& operator=(const SlideLease&) = delete;
};
}  // namespace

Routine CustomAnimation::MoveObjectLerpAnimation(Ref<GameObject> objectToMove, glm::vec3 destination, float speed) {
  if (isSliding) co_await WaitUntil([this] { return !isSliding; });
  SlideLease lease(isSliding);
  while (objectToMove) {
    glm::vec3& position = objectToMove->transform.localPosition;
    if (glm::distance(position, destination) <= ARRIVAL_DISTANCE) co_return;
    // Each frame covers a share of what is left, so the slide slows near its end: at speed 12 and
    // a 0.05 s frame the share is 0.6, and 100 units become 40. A 0.1 s frame would give 1.2; the
    // cap puts the object on the destination instead of past it.
    position = glm::mix(position, destination, std::min(1.0f, speed * Time::unscaledDeltaTime()));
    co_await NextFrame();
  }
}

Routine CustomAnimation::FadeIn(Ref<GameObject> object, float speed) {
  auto group = [&object]() -> CanvasGroup* { return object ? object->GetComponent<CanvasGroup>() : nullptr; };
  if (!group()) co_return;
  while (CanvasGroup* g = group()) {
    if (g->alpha >= 1.0f) break;
    g->alpha = std::min(1.0f, g->alpha + speed * Time::fixedDeltaTime);
    co_await NextFrame();
  }
  // Looked up again, because the loop also ends when the object or its group is gone.
  if (CanvasGroup* g = group()) {
    g->interactable = true;
    g->blocksRaycasts = true;
  }
  co_await NextFrame();
}

Routine CustomAnimation::FadeOut(Ref<GameObject> object, float speed) {
  auto group = [&object]() -> CanvasGroup* { return object ? object->GetComponent<CanvasGroup>() : nullptr; };
  if (CanvasGroup* g = group()) {
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  while (CanvasGroup* g = group()) {
    if (g->alpha <= 0.0f) break;
    g->alpha = std::max(0.0f, g->alpha - speed * Time::fixedDeltaTime);
    co_await NextFrame();
  }
}

Routine CustomAnimation::ScaleToZero(Ref<GameObject> object) {
  while (object && object->transform.localScale.x > 0.0f) {
    glm::vec3& scale = object->transform.localScale;
    scale -= glm::vec3(SCALE_SPEED * Time::fixedDeltaTime);
    // x alone decides for all axes: once it passes zero they all become zero, even one that was
    // larger.
    if (scale.x < 0.0f) scale = glm::vec3(0.0f);
    co_await NextFrame();
  }
  if (object) object->SetActive(false);
}

Routine CustomAnimation::DelayedObjectDisable(Ref<GameObject> object, float delay) {
  co_await WaitForSeconds(delay);
  if (object) object->SetActive(false);
}

Routine CustomAnimation::DelayedObjectEnable(Ref<GameObject> object, float delay) {
  co_await WaitForSeconds(delay);
  if (object) object->SetActive(true);
}

Routine CustomAnimation::DelayedButtonInteractable(Ref<Button> button, float delay, bool state) {
  co_await WaitForSeconds(delay);
  if (button) button->interactable = state;
}

}  // namespace lumora
