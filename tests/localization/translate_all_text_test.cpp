// Filling the scene's text objects at scene start.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace lumora
