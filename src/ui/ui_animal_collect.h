#pragma once
// The collect animation: a caught animal's picture flies from where the animal stood to its
// species' counter in the HUD. One icon, made once and reused for every catch.
//
// Positions are screen points: pixels of the game viewport, origin bottom left, y up — what
// Camera::WorldToScreenPoint returns for the animal (its z, the depth, is ignored) and what
// UIManager::GetAnimalPositionInInventory returns for a counter (an element's world position
// on an overlay canvas is its screen point). The icon lives on the HUD's overlay canvas and
// moves in that same space; only `spread` is in the canvas's reference pixels, scaled to the
// screen by the canvas.
#include <glm/glm.hpp>

#include "platform/animation/ease.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"

namespace lumora {

class GameObject;
class Image;

class UIAnimalCollect : public Component {
 public:
  // The icon's picture is the Image on the template's object of this name (the root's own
  // Image when it has none), so the template may frame it with a badge and a shadow.
  static constexpr const char* PICTURE_NAME = "ImageAnimal";

  // Set in the scene. The template builds an interface object with an Image.
  Template iconTemplate;
  float minAnimDuration = 0.5f;
  float maxAnimDuration = 0.8f;
  Ease easeType = Ease::InOutQuad;
  float spread = 60.0f;  // reference pixels of the canvas, either side of the start

  glm::vec3 targetPosition{0.0f};  // screen point the icon flies to
  Picture sprite;
  Ref<GameObject> animalUI;  // the one icon

  void Awake() override;
  void SetSprite(Picture picture) { sprite = picture; }
  void SetTargetPosition(glm::vec3 position) { targetPosition = position; }
  // Starts the flight from a screen point (the caught animal's, from WorldToScreenPoint).
  void AnimateUIAnimals(glm::vec3 collectedUIAnimalPosition);

 private:
  Image* IconImage() const;
};

}  // namespace lumora
