#pragma once
// Which text key an interface text shows, for the tests that go through every text of every
// language.
#include <string>

#include "localization/lang.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"
#include "tutorial/onboarding_manager.h"
#include "ui/ui_manager.h"

namespace lumora::test {

// Its object's name when that is a key, else the key whose English text it holds now (set by
// code); empty for a text that is no key's (a number, a name).
inline std::string KeyShownBy(const Text& text, const Lang& english) {
  const auto& texts = english.texts();
  if (texts.count(text.gameObject()->name)) return text.gameObject()->name;
  if (text.text.empty()) return "";
  for (const auto& [key, value] : texts)
    if (value == text.text) return key;
  return "";
}

// The tutorial's speech bubble of the active scene, shown, and its one text; nullptr without.
inline Text* ShownBubbleText() {
  auto* ui = FindObjectOfType<UIManager>(true);
  Transform* panel = ui ? ui->transform().Find(OnboardingManager::PANEL_MESSAGE_ONBOARDING) : nullptr;
  if (!panel) return nullptr;
  panel->gameObject()->SetActive(true);
  return panel->gameObject()->GetComponentInChildren<Text>(true);
}

}  // namespace lumora::test
