/*
 * Clicks are dropped while not interactable, but SetIsOn ignores that flag.
 */
#include "platform/ui/button.h"

#include "platform/engine/game_object.h"

namespace lumora {

void Button::Click() {
  if (!interactable) return;
  onClick.Fire();
}

void Toggle::SetIsOn(bool on) {
  // Precedes the early return, so setting an unchanged state still syncs the graphic.
  if (GameObject* g = graphic.Get()) g->SetActive(on);
  if (on == isOn) return;
  isOn = on;
  onValueChanged.Fire(on);
}

void Toggle::Click() {
  if (interactable) SetIsOn(!isOn);
}

}  // namespace lumora
