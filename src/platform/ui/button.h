#pragma once
// A clickable element. A click is a gesture that starts and ends on the button.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace lumora {

class Button : public Component {
 public:
  bool interactable = true;
  // Tint of the button's Image while not interactable.
  glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.8f};
  Event<> onClick;

  // What the toolkit calls when a click lands (tests may call it too).
  void Click();
};

class Toggle : public Component {
 public:
  bool isOn = false;
  bool interactable = true;
  Event<bool> onValueChanged;
  void SetIsOn(bool on);
};

}  // namespace lumora
