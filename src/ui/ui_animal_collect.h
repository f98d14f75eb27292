#pragma once
// The collect animation: a caught animal's picture flies from where the animal stood to its
// species' counter in the HUD. One icon, made once and reused for every catch.
#include <glm/glm.hpp>

#include "platform/animation/ease.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace lumora {

class GameObject;

class UIAnimalCollect : public Component {
 public:
  // Set in the scene. The template is an interface object with an Image.
  Ref<GameObject> iconTemplate;
  float minAnimDuration = 0.5f;
  float maxAnimDuration = 0.8f;
  Ease easeType = Ease::InOutQuad;
  float spread = 60.0f;  // canvas units, either side of the start

  glm::vec3 targetPosition{0.0f};  // canvas position the icon flies to
  Picture sprite;
  Ref<GameObject> animalUI;  // the one icon

  void Awake() override;
  void SetSprite(Picture picture) { sprite = picture; }
  void SetTargetPosition(glm::vec3 position) { targetPosition = position; }
  // Starts the flight from a canvas position (the caught animal's screen point).
  void AnimateUIAnimals(glm::vec3 collectedUIAnimalPosition);
};

}  // namespace lumora
