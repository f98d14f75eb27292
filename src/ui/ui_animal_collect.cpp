#include "ui/ui_animal_collect.h"

#include <algorithm>

#include "platform/animation/tween.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumora {

void UIAnimalCollect::Awake() {
  if (!iconTemplate) return;
  GameObject* icon =
      gameObject()->scene()->Instantiate(iconTemplate, transform().position(), glm::quat(1, 0, 0, 0), gameObject());
  icon->SetActive(false);
  animalUI = icon;
}

Image* UIAnimalCollect::IconImage() const {
  GameObject* icon = animalUI.Get();
  if (!icon) return nullptr;
  if (icon->name != PICTURE_NAME)
    for (Image* image : icon->GetComponentsInChildren<Image>(true))
      if (image->gameObject()->name == PICTURE_NAME) return image;
  return icon->GetComponent<Image>();
}

void UIAnimalCollect::AnimateUIAnimals(glm::vec3 collectedUIAnimalPosition) {
  GameObject* icon = animalUI.Get();
  if (!icon) return;
  if (Image* image = IconImage()) {
    image->picture = sprite;
    image->SetEnabled(static_cast<bool>(sprite));  // no picture: the bare badge, not a flat square
  }
  icon->SetActive(true);
  // There is one icon: a catch while it still flies takes it over, from the new animal. The
  // old flight stops where it is (without its ending, which would hide the icon mid-flight).
  Tween::KillAll(icon);

  // Reading the rectangle brings the canvas's transform in step with the viewport, so the
  // icon's world position is its screen point and its parent's scale is pixels per unit.
  if (auto* rect = icon->GetComponent<RectTransform>()) rect->CanvasRect();
  float pixelsPerUnit = transform().lossyScale().x;
  float shift = Random::Range(-spread, spread) * pixelsPerUnit;
  float plane = transform().position().z;
  icon->transform.SetPosition({collectedUIAnimalPosition.x + shift, collectedUIAnimalPosition.y, plane});

  float low = std::min(minAnimDuration, maxAnimDuration);
  float high = std::max(minAnimDuration, maxAnimDuration);
  float duration = Random::Range(low, high);
  // The interface keeps its pace when the game's time is slowed.
  Ref<GameObject> flying = icon;
  Tween::Move(icon, {targetPosition.x, targetPosition.y, plane}, duration)
      ->SetEase(easeType)
      ->SetIgnoreTimeScale()
      ->OnComplete([flying] {
        if (GameObject* o = flying.Get()) o->SetActive(false);
      });
}

}  // namespace lumora
