#pragma once
// The keys' (and a pad's) way into the open panel: Escape (the pad's B) presses its close
// button, as a tap on it would (the panel goes and the keeper walks again); Space or Enter (the
// pad's A) presses its main button where it has an obvious one. Each panel is added once, when
// the HUD is built, with its close button and what its main button is at the moment of the
// press; the open one added last (drawn on top) answers.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Button;
class GameObject;

class PanelKeys : public Component {
 public:
  // panel: shown while open. main: the button Space or Enter presses (nothing, or nullptr from
  // it: none).
  void Add(GameObject* panel, Button* close, std::function<Button*()> main = {});

  // The open panel's close button pressed; false when no panel is open.
  bool CloseOpenPanel();
  // The open panel's main button pressed; false when none is open or it has none that takes clicks.
  bool PressMainButton();

  void Update() override;

 private:
  struct Entry {
    Ref<GameObject> panel;
    Ref<Button> close;
    std::function<Button*()> main;
  };
  const Entry* OpenPanel() const;
  std::vector<Entry> panels_;
};

}  // namespace lumora
