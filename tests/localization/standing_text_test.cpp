// Every text of every language, in every box of every scene that shows one: no missing glyph,
// nothing wider than its box, nothing shrunk below a readable size. New panels join by being
// in a scene.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>

#include "content/interface/scope_overlay.h"
#include "localization/i18n.h"
#include "localization/key_shown.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_scene.h"
#include "support/headless_fixture.h"
#include "tutorial/onboarding_manager.h"
#include "ui/ui_manager.h"
#include "visitors/ui_boat_manager.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

constexpr float READABLE_SIZE = 28.0f;  // reference pixels: 14 screen pixels in the default window
constexpr int SCENES = 6;

class StandingTextTest : public HeadlessFixture {
 protected:
  StandingTextTest() { I18N::SetLanguageOverride("en"); }
  ~StandingTextTest() override { Text::SetLanguage(""); }

  std::vector<std::string> failures;
  void Fail(std::string message) {
    if (failures.size() < 60) failures.push_back(std::move(message));
  }

  // The text of key in every language, laid out in the text's box; the text is left as it was.
  void CheckEveryLanguage(Text& text, const std::string& key, const std::string& place) {
    std::string shown = text.text;
    auto* rect = text.gameObject()->GetComponent<RectTransform>();
    glm::vec4 box = rect ? rect->CanvasRect() : glm::vec4(0, 0, 1080, 1920);
    for (const auto& [code, table] : I18N::langs()) {
      auto it = table->texts().find(key);
      if (it == table->texts().end()) continue;
      Text::SetLanguage(code);
      text.text = it->second;
      Text::Layout layout = text.ComputeLayoutIn({box.z, box.w});
      std::string where =
          fmt::format("{} '{}' key {} [{}] in {:.0f}x{:.0f}", place, text.gameObject()->name, key, code, box.z, box.w);
      if (layout.missingGlyphs > 0) Fail(fmt::format("{}: {} missing glyphs", where, layout.missingGlyphs));
      if (layout.overflows || layout.size.x > box.z + 0.5f)
        Fail(fmt::format("{}: {:.0f}x{:.0f} does not fit at {:.0f}", where, layout.size.x, layout.size.y,
                         layout.fontSize));
      if (layout.fontSize < READABLE_SIZE) Fail(fmt::format("{}: shrunk to {:.1f}", where, layout.fontSize));
    }
    text.text = shown;
  }
};

TEST_F(StandingTextTest, EveryLanguageFitsEveryBoxThatShowsItsTexts) {
  test::ViewportGuard viewport;
  const Lang* english = I18N::Table("en");
  ASSERT_NE(english, nullptr);
  int checkedBoxes = 0;
  for (int index = 0; index < SCENES; ++index) {
    LoadGameScene(index);
    Step(3);  // start hooks fill the texts
    std::vector<Text*> texts = ActiveScene().FindObjectsOfType<Text>(true);
    for (Text* t : engine().scenes().persistentScene().FindObjectsOfType<Text>(true)) texts.push_back(t);
    for (Text* text : texts) {
      std::string key = test::KeyShownBy(*text, *english);
      if (key.empty()) continue;
      ++checkedBoxes;
      CheckEveryLanguage(*text, key, fmt::format("scene {}", index));
    }
  }
  Text::SetLanguage("");
  EXPECT_GT(checkedBoxes, 0) << "the scenes show no text of the tables";
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// The boat panel's figures are set by code, not from the tables: each fits its box at the
// widest it gets (a price in the billions, the speed at its top, a crowd of thousands).
TEST_F(StandingTextTest, TheBoatPanelsFiguresFitTheirBoxesAtTheirWidest) {
  test::ViewportGuard viewport;
  LoadGameScene(0);
  Step(3);
  auto* panel = ActiveScene().FindObjectOfType<UIBoatManager>(true);
  ASSERT_NE(panel, nullptr);
  panel->panel->SetActive(true);
  auto check = [this](const Ref<Text>& text, const char* what) {
    ASSERT_TRUE(text) << what;
    glm::vec4 box = text->gameObject()->GetComponent<RectTransform>()->CanvasRect();
    Text::Layout layout = text->ComputeLayoutIn({box.z, box.w});
    std::string where = fmt::format("{} '{}' in {:.0f}x{:.0f}", what, text->text, box.z, box.w);
    if (layout.missingGlyphs > 0 || layout.overflows || layout.size.x > box.z + 0.5f) Fail(where + ": does not fit");
    if (layout.fontSize < READABLE_SIZE) Fail(fmt::format("{}: shrunk to {:.1f}", where, layout.fontSize));
  };
  for (int price : {0, 600, 9999, 150000, 1250000, 320000000, 1000000000}) {
    panel->SetMaxNumberOfVisitorsUgpradePrice(price);
    panel->SetVisitorSpeedFactorUpgradePrice(price);
    check(panel->maxNumberOfVisitorUpgradPriceText, "visitor price");
    check(panel->visitorSpeedFactorUpgradePriceText, "speed price");
  }
  panel->SetVisitorSpeedFactorUpgradePrice(std::string("Max"));
  check(panel->visitorSpeedFactorUpgradePriceText, "speed price");
  for (int visitors : {0, 4, 108, 9996}) {
    panel->SetMaxNumberOfVisitors(visitors);
    check(panel->maxNumberOfVisitorText, "visitors");
  }
  for (int factor : {100, 150}) {
    panel->SetVisitorSpeedFactor(factor, 150);
    check(panel->visitorSpeedFactorText, "speed");
  }
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// The hunt's scope overlay joins a biome's HUD by the scene's wiring; its hint is checked here
// in the box the overlay gives it.
TEST_F(StandingTextTest, TheAimHintFitsTheScopeOverlayInEveryLanguage) {
  test::ViewportGuard viewport;
  GameObject* overlay = BuildScopeOverlay(scene());
  overlay->SetActive(true);
  Transform* hint = overlay->transform.Find(AIM_HINT_KEY);
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(hint->gameObject()->GetComponent<Text>(), nullptr);
  CheckEveryLanguage(*hint->gameObject()->GetComponent<Text>(), AIM_HINT_KEY, "scope overlay");
  Text::SetLanguage("");
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// The tutorial's seventeen messages, each in every language, in the parrot's bubble: the bubble
// shows one of them at a time, set by code, so the scene walk above never meets most of them.
TEST_F(StandingTextTest, EveryTutorialMessageFitsTheSpeechBubbleInEveryLanguage) {
  test::ViewportGuard viewport;
  LoadGameScene(0);
  Step(3);
  Text* text = test::ShownBubbleText();
  ASSERT_NE(text, nullptr);
  const Lang* english = I18N::Table("en");
  ASSERT_NE(english, nullptr);
  for (int index = 0; index <= 16; ++index) {
    std::string key = fmt::format("{}{}", OnboardingManager::MESSAGE_KEY_PREFIX, index);
    EXPECT_TRUE(english->texts().count(key)) << key << " is a text of the tables";
    CheckEveryLanguage(*text, key, "speech bubble");
  }
  Text::SetLanguage("");
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// The enclosure panel's header shows the species' name, chosen by code when the panel opens.
TEST_F(StandingTextTest, EverySpeciesNameFitsTheEnclosurePanelsHeaderInEveryLanguage) {
  test::ViewportGuard viewport;
  LoadGameScene(0);
  Step(3);
  UIEnclosManager* panel = nullptr;
  for (UIEnclosManager* candidate : ActiveScene().FindObjectsOfType<UIEnclosManager>(true))
    if (candidate->animalNameText) panel = candidate;
  ASSERT_NE(panel, nullptr);
  if (GameObject* root = panel->panel.Get()) root->SetActive(true);
  for (ResourceType type : AllResourceTypes())
    if (type != ResourceType::GOLD)
      CheckEveryLanguage(*panel->animalNameText.Get(), UIEnclosManager::NameKey(type), "enclosure panel");
  Text::SetLanguage("");
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// The HUD's message shows the damaged save's notice at the start of the run only.
TEST_F(StandingTextTest, TheSetAsideSavesNoticeFitsTheHudsMessageInEveryLanguage) {
  test::ViewportGuard viewport;
  LoadGameScene(0);
  Step(3);
  auto* ui = ActiveScene().FindObjectOfType<UIManager>(true);
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->textMessage);
  ui->textMessage->gameObject()->SetActive(true);
  CheckEveryLanguage(*ui->textMessage.Get(), UIManager::SAVE_SET_ASIDE_KEY, "HUD message");
  // And the short lines a button that is off says when tapped.
  for (const char* key :
       {"TextNotEnoughGold", "TextFeederFull", "TextNoAnimalToFeed", "TextCatchInSavanna", "TextCatchInForest",
        "TextCatchInArctic", "TextCatchInJungle", "TextCatchInJurassic", "TextCatchOnAHunt"})
    CheckEveryLanguage(*ui->textMessage.Get(), key, "HUD message");
  Text::SetLanguage("");
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

TEST_F(StandingTextTest, EveryTableTextHasAGlyphForEveryCharacter) {
  test::ViewportGuard viewport;
  Canvas* canvas = test::MakeCanvas(scene());
  RectTransform* rt = test::MakeElement(scene(), canvas->gameObject(), {0.5f, 0.5f}, {1000, 1800}, {0, 0}, "Probe");
  Text* probe = rt->gameObject()->AddComponent<Text>();
  probe->bestFit = false;
  for (bool bold : {false, true}) {
    probe->bold = bold;
    for (const auto& [code, table] : I18N::langs()) {
      Text::SetLanguage(code);
      for (const auto& [key, value] : table->texts()) {
        probe->text = value;
        int missing = probe->ComputeLayout().missingGlyphs;
        if (missing > 0) Fail(fmt::format("{} [{}]{}: {} missing glyphs", key, code, bold ? " bold" : "", missing));
      }
    }
  }
  Text::SetLanguage("");
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace lumora
