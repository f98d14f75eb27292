// Filling the scene's text objects at scene start.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "localization/i18n.h"
#include "localization/locale_env.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/text.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

class TranslateAllTextTest : public HeadlessFixture {
 protected:
  TranslateAllTextTest() { I18N::ResetStatics(); }
  ~TranslateAllTextTest() override { I18N::ResetStatics(); }

  Text* AddText(const char* name, GameObject* parent = nullptr, const char* initial = "old") {
    return scene().Create(name, parent)->AddComponent<Text>(initial);
  }
  static const std::string& French(const char* key) { return I18N::Table("fr")->texts().at(key); }

  ScopedLocaleEnv env_;
};

TEST_F(TranslateAllTextTest, FillsEveryTextObjectNamedByAKeyActiveOrNot) {
  Text* shop = AddText("TextShop");
  Text* secondShop = AddText("TextShop");
  GameObject* panel = scene().Create("PanelShop");
  Text* underHiddenPanel = AddText("TextCollectAll", panel);
  panel->SetActive(false);
  Text* hidden = AddText("TextSold");
  hidden->gameObject()->SetActive(false);
  Text* counter = AddText("GoldCounter", nullptr, "1.5K");
  Text* almostKey = AddText("textshop");

  I18N::SetLang("fr");
  I18N::TranslateAllText(scene());

  EXPECT_EQ(shop->text, French("TextShop"));
  EXPECT_EQ(secondShop->text, French("TextShop"));
  EXPECT_EQ(underHiddenPanel->text, French("TextCollectAll"));
  EXPECT_EQ(hidden->text, French("TextSold"));
  EXPECT_EQ(counter->text, "1.5K");
  EXPECT_EQ(almostKey->text, "old");
}

TEST_F(TranslateAllTextTest, AtSceneStartFillsTheActiveSceneInTheDeviceLanguage) {
  env_.Set(nullptr, nullptr, "fr_FR.UTF-8");
  Text* shop = AddText("TextShop");
  // Objects that outlive the scene are not the scene's: they ask for their texts themselves.
  Text* kept = AddText("TextShop");
  DontDestroyOnLoad(kept->gameObject());

  I18N::TranslateAllText();

  EXPECT_EQ(I18N::gameLang(), "fr");
  EXPECT_EQ(shop->text, French("TextShop"));
  EXPECT_EQ(kept->text, "old");
}

// Text objects whose names read like keys but are filled by code: the HUD's gold and animal
// counters and its message, and the travel panel's destination labels the tables have no key for
// (their names stay as written).
const std::set<std::string> NAMES_FILLED_BY_CODE = {"TextCoin", "TextCount", "TextMessage", "TextZoo", "TextJurassic"};

constexpr int SCENES = 6;

std::vector<Text*> TextsOfTheScenes(Scene& scene) {
  std::vector<Text*> texts = scene.FindObjectsOfType<Text>(true);
  for (Text* t : Engine::Current().scenes().persistentScene().FindObjectsOfType<Text>(true)) texts.push_back(t);
  return texts;
}

// Every text object of every scene named like a key ("Text...") is one of the tables, with a
// text in each language: a misspelt name would show its placeholder in every language.
TEST_F(TranslateAllTextTest, EveryKeyTheScenesNameATextObjectAfterIsInEveryTable) {
  std::set<std::string> named;
  for (int index = 0; index < SCENES; ++index) {
    LoadGameScene(index);
    Step(3);
    for (Text* text : TextsOfTheScenes(ActiveScene()))
      if (text->gameObject()->name.starts_with("Text")) named.insert(text->gameObject()->name);
  }
  for (const char* key : {"TextOn", "TextOff", "TextSettings", "TextMoreGames", "TextPlay", "TextPrivacySettings",
                          "TextPersonalisedAds", "TextDone"})
    EXPECT_TRUE(named.contains(key)) << key << " names no text object of the scenes";
  for (const std::string& name : named) {
    if (NAMES_FILLED_BY_CODE.contains(name)) continue;
    std::string without;
    for (const auto& [code, table] : I18N::langs())
      if (auto it = table->texts().find(name); it == table->texts().end() || it->second.empty()) without += " " + code;
    EXPECT_TRUE(without.empty()) << name << " has no text in" << without;
  }
}

// A scene started in German shows the settings' switches, the gear's caption, the
// cross-promotion card and the privacy screen in German, hidden panels included.
TEST_F(TranslateAllTextTest, AtSceneStartTheInterfaceIsInTheChosenLanguage) {
  I18N::SetLanguageOverride("de");
  LoadGameScene(0);
  Step(3);
  const Lang* german = I18N::Table("de");
  int seen = 0;
  for (Text* text : TextsOfTheScenes(ActiveScene())) {
    const std::string& name = text->gameObject()->name;
    if (!german->texts().contains(name)) continue;
    ++seen;
    EXPECT_EQ(text->text, german->texts().at(name)) << name;
  }
  EXPECT_GT(seen, 10);
}

}  // namespace
}  // namespace lumora
