#pragma once
// The publisher SDK's privacy screen: a panel over the game with the player's consent to
// personalised ads and to usage analytics, and a link to the advertising partners' page.
// It shows itself when the SDK is asked to open it; every choice is recorded in services.db,
// table privacy_consent(id, time, setting, value), and the last one is what the screen shows.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Scene;
class GameObject;
class Toggle;

class PrivacyScreen : public Component {
 public:
  static constexpr const char* PERSONALISED_ADS = "personalised_ads";
  static constexpr const char* ANALYTICS = "analytics";

  Ref<GameObject> panel;
  Ref<Toggle> personalisedAdsToggle;
  Ref<Toggle> analyticsToggle;

  void Awake() override;
  void Show();
  void Close();
  bool shown() const;

  // The last recorded choice for a setting; consent is given until the player says otherwise.
  static bool RecordedConsent(std::string_view setting);

 private:
  void Record(std::string_view setting, bool value);
};

// The screen's own canvas, above the HUD.
PrivacyScreen* BuildPrivacyScreen(Scene& scene);

}  // namespace lumora
