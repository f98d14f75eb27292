#pragma once
// The interface pieces of the publisher SDK's own screens: the engine's elements under the
// SDK's names, and the partners link.
#include "platform/engine/game_object.h"
#include "platform/outside/outside_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace lumora {

class OvButton : public Button {};
class OvToggle : public Toggle {};
class OvRawImage : public Image {
 public:
  using Image::Image;
};
class OvVerticalLayoutGroup : public LayoutGroup {
 public:
  OvVerticalLayoutGroup() { kind = Kind::Vertical; }
};

// A clickable element that opens the advertising partners' page in the system browser. It
// listens to the Button on its own object.
class OvPartnersHyperlink : public Component {
 public:
  void Awake() override {
    if (auto* button = GetComponent<Button>()) button->onClick.Add([] { OpenPartnersPage(); }, this);
  }
  static void OpenPartnersPage() {
    Browser& browser = BrowserService();
    browser.OpenURL(browser.pages().advertisingPartners);
  }
};

}  // namespace lumora
