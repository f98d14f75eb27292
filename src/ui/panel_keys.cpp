/*
 * Turns key presses into clicks on the open panel's own buttons, so whatever those buttons are
 * bound to does the work. Update reads the keys, and both press methods ask OpenPanel which entry
 * answers.
 */
#include "ui/panel_keys.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace lumora {

void PanelKeys::Add(GameObject* panel, Button* close, std::function<Button*()> main) {
  if (!panel) return;
  panels_.push_back({panel, close, std::move(main)});
}

const PanelKeys::Entry* PanelKeys::OpenPanel() const {
  // The entry of a destroyed panel stays in the list and is passed over here.
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
    if (it->panel && it->panel->activeInHierarchy()) return &*it;
  return nullptr;
}

bool PanelKeys::CloseOpenPanel() {
  const Entry* open = OpenPanel();
  if (!open || !open->close) return false;
  open->close->Click();
  return true;
}

bool PanelKeys::PressMainButton() {
  const Entry* open = OpenPanel();
  if (!open || !open->main) return false;
  Button* main = open->main();
  // A main button that is off or hidden ignores the key.
  if (!main || !main->interactable || !main->gameObject()->activeInHierarchy()) return false;
  main->Click();
  return true;
}

void PanelKeys::Update() {
  Input& input = Engine::Current().input();
  if (input.GetKeyDown(Key::Escape)) {
    CloseOpenPanel();
    return;  // the panel that closed takes no press of its main button on the same frame
  }
  if (input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Enter)) PressMainButton();
}

}  // namespace lumora
