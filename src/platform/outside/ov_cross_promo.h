#pragma once
// The publisher SDK's cross-promotion view placed in a scene; the game only shows or hides
// its object. Its card comes with the interface.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace lumora {

class OvCrossPromo : public Component {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  bool shown() const { return gameObject()->activeInHierarchy(); }
};

}  // namespace lumora
