#pragma once
// What the game's panels do to their texts and buttons, whichever element may be missing.
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora::panel {

inline void SetText(const Ref<Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

inline void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

// Binding a button replaces whatever it did before: a panel is bound again at every opening.
inline void Bind(const Ref<Button>& button, std::function<void()> action, Component* owner) {
  if (!button) return;
  button->onClick.RemoveAll();
  if (action) button->onClick.Add(std::move(action), owner);
}

// What a tap on the button says while it is off (why it is off); replaced like Bind.
inline void BindRefusal(const Ref<Button>& button, std::function<void()> why, Component* owner) {
  if (!button) return;
  button->onDisabledClick.RemoveAll();
  if (why) button->onDisabledClick.Add(std::move(why), owner);
}

}  // namespace lumora::panel
