#pragma once
// A clickable element. A click is a gesture that starts and ends on the button (or on its
// children); a button that is not interactable (or sits in a group that is not) still keeps
// the gesture from the world but never clicks: such a tap fires onDisabledClick instead, so the
// game can say why the button is off.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;

class Button : public Component {
 public:
  bool interactable = true;
  // Tint of the button's Image while not interactable.
  glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.8f};
  Event<> onClick;
  Event<> onDisabledClick;

  // What the toolkit calls when a click lands (tests may call it too); nothing when not
  // interactable.
  void Click();
  // Held down by a gesture that started on it (the toolkit darkens its image meanwhile).
  bool pressed() const { return pressed_; }

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

// An on/off element: a click flips it. Its graphic (a check mark, say) is shown while on.
class Toggle : public Component {
 public:
  bool isOn = false;
  bool interactable = true;
  Ref<GameObject> graphic;
  Event<bool> onValueChanged;  // only on a change
  void SetIsOn(bool on);
  void Click();
};

}  // namespace lumora
