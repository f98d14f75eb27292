#pragma once
// Pins an interface element over a world object: each frame the element goes to the
// object's screen point as the main camera sees it.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;

class PositionOnScreen : public Component {
 public:
  Ref<GameObject> target;
  void LateUpdate() override;
};

}  // namespace lumora
