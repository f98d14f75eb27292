#pragma once
// The boat panel's look: a card over the lower half of the screen with the visitor maximum and
// the visitors' speed, each with its upgrade button and price, and a close button. Hidden until
// the keeper walks onto the pier's end. The boat's dock wires the managers it needs, which are
// made after the interface.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace lumora {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Scene;
class UIBoatManager;

// A button that cannot act turns grey and fades a little, its caption and price with it.
class UpgradeButtonLook : public Component {
 public:
  Ref<Button> button;
  Ref<Image> background;
  Ref<CanvasGroup> group;
  glm::vec4 liveColor{1.0f};
  glm::vec4 deadColor{0.72f, 0.74f, 0.78f, 1.0f};

  void LateUpdate() override;
};

// Pictures of the panel, registered as "Icons/<name>": the boat, a visitor, speed.
Picture BoatIcon();
Picture VisitorIcon();
Picture SpeedIcon();

UIBoatManager* BuildBoatPanel(Scene& scene, GameObject* canvas);

}  // namespace lumora
