// Which language the game picks from the system (or --lang), and what Get answers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "localization/i18n.h"
#include "localization/locale_env.h"

namespace lumora {
namespace {

// The tests set the locale variables through env_, have I18N choose a language by
// TranslateAllText, SetLang or a first Get, and then compare gameLang and Get with the language
// tables. I18N keeps its choice in static state that outlives a test, so the fixture resets it
// before and after each one. ReplacedTable swaps in a small table where a test needs texts that
// the real ones do not offer.
class I18NTest : public ::testing::Test {
 protected:
  I18NTest() { I18N::ResetStatics(); }
  ~I18NTest() override { I18N::ResetStatics(); }

  // Reads the table directly, whatever language is selected. A key the table lacks throws from
  // at(), so it cannot pass as an expected text.
  static const std::string& TextOf(const char* code, const char* key) { return I18N::Table(code)->texts().at(key); }

  // Members are built before the constructor's body and destroyed after the destructor's, so both
  // resets run while env_ exists.
  ScopedLocaleEnv env_;
};

// In the three locale fields nullptr stands for a variable that is not set, which is a different
// case from an empty one. An empty systemCode means that no language could be read from them.
struct SelectionCase {
  const char* label;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  const char* override;  // --lang; nullptr: not given
  const char* systemCode;
  const char* selected;
};

TEST_F(I18NTest, SelectsTheSystemLanguageOrTheOverrideAndEnglishOtherwise) {
  // Static, so the pointer that a row takes from c_str() stays valid while the table is in use.
  static const std::string longLocale(4096, 'f');
  const SelectionCase cases[] = {
      {"French locale", nullptr, nullptr, "fr_FR.UTF-8", nullptr, "fr", "fr"},
      {"charset without territory", nullptr, nullptr, "de.UTF-8", nullptr, "de", "de"},
      {"bare code", nullptr, nullptr, "ru", nullptr, "ru", "ru"},
      {"territory and modifier", nullptr, nullptr, "pt_BR@euro", nullptr, "pt", "pt"},
      {"upper-case code", nullptr, nullptr, "HU_HU", nullptr, "hu", "hu"},
      {"Finnish has no table", nullptr, nullptr, "fi_FI.UTF-8", nullptr, "fi", "en"},
      {"Japanese has no table", nullptr, nullptr, "ja_JP.UTF-8", nullptr, "ja", "en"},
      {"Chinese has no table", nullptr, nullptr, "zh_CN.GB18030", nullptr, "zh", "en"},
      {"nothing set", nullptr, nullptr, nullptr, nullptr, "", "en"},
      {"empty LANG", nullptr, nullptr, "", nullptr, "", "en"},
      {"C", nullptr, nullptr, "C", nullptr, "", "en"},
      {"POSIX", nullptr, nullptr, "POSIX", nullptr, "", "en"},
      {"C.UTF-8", nullptr, nullptr, "C.UTF-8", nullptr, "", "en"},
      {"garbage @@@", nullptr, nullptr, "@@@", nullptr, "", "en"},
      {"garbage x", nullptr, nullptr, "x", nullptr, "", "en"},
      {"not ASCII", nullptr, nullptr, "\xC3\xA9_FR", nullptr, "", "en"},
      {"very long", nullptr, nullptr, longLocale.c_str(), nullptr, "", "en"},
      {"LC_ALL before LANG", "sv_SE.UTF-8", nullptr, "fr_FR.UTF-8", nullptr, "sv", "sv"},
      {"LC_ALL before LC_MESSAGES", "it_IT", "es_ES", nullptr, nullptr, "it", "it"},
      {"LC_MESSAGES before LANG", nullptr, "es_ES.UTF-8", "fr_FR.UTF-8", nullptr, "es", "es"},
      {"empty LC_ALL is skipped", "", nullptr, "pl_PL.UTF-8", nullptr, "pl", "pl"},
      {"LC_ALL=C decides, English", "C", nullptr, "fr_FR.UTF-8", nullptr, "", "en"},
      {"override beats the system", nullptr, nullptr, "de_DE.UTF-8", "fr", "de", "fr"},
      {"override without a system locale", nullptr, nullptr, nullptr, "vi", "", "vi"},
      {"unknown override is English", nullptr, nullptr, "fr_FR.UTF-8", "xx", "fr", "en"},
      {"empty override is none", nullptr, nullptr, "tr_TR.UTF-8", "", "tr", "tr"},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.label);
    env_.Set(c.lcAll, c.lcMessages, c.lang);
    // Resetting before the override is given starts each row afresh without wiping the row's own
    // override.
    I18N::ResetStatics();
    if (c.override) I18N::SetLanguageOverride(c.override);

    // The override must not alter this answer: with de_DE.UTF-8 and "fr" the system code is still
    // "de", while the game selects "fr".
    EXPECT_EQ(I18N::SystemLanguageCode(), c.systemCode);
    I18N::TranslateAllText();
    EXPECT_EQ(I18N::gameLang(), c.selected);
  }
}

TEST_F(I18NTest, EverySceneStartReadsTheSystemLanguageAgain) {
  env_.Set(nullptr, nullptr, "fr_FR.UTF-8");
  I18N::TranslateAllText();
  EXPECT_EQ(I18N::Get("TextShop"), TextOf("fr", "TextShop"));

  // No reset comes between the two halves, so a language remembered from the first call would fail
  // here.
  env_.Set(nullptr, nullptr, "de_DE.UTF-8");
  I18N::TranslateAllText();
  EXPECT_EQ(I18N::gameLang(), "de");
  EXPECT_EQ(I18N::Get("TextShop"), TextOf("de", "TextShop"));
}

TEST_F(I18NTest, EveryCodeSelectsItsOwnTableAndAnUnknownOneEnglish) {
  for (const auto& [code, table] : I18N::langs()) {
    I18N::SetLang(code);
    EXPECT_EQ(I18N::gameLang(), code);
    EXPECT_EQ(I18N::Get("TextOnboarding9"), table->texts().at("TextOnboarding9")) << code;
  }
  // SetLang wants the exact code: "FR" and "fr_FR" fall to English, although a system locale of
  // HU_HU is reduced to "hu".
  for (const char* unknown : {"xx", "", "FR", "fr_FR"}) {
    // Selecting Russian first makes the fallback visible; otherwise English left from the previous
    // round would satisfy the check.
    I18N::SetLang("ru");
    I18N::SetLang(unknown);
    EXPECT_EQ(I18N::gameLang(), "en") << '"' << unknown << '"';
    EXPECT_EQ(I18N::Get("TextShop"), "Shop");
  }
}

TEST_F(I18NTest, ATextAskedForBeforeAnySceneStartIsInTheSystemLanguage) {
  env_.Set(nullptr, nullptr, "it_IT.UTF-8");
  // Empty means that nothing has been selected yet, so the Get below has to make the choice
  // itself.
  ASSERT_EQ(I18N::gameLang(), "");
  EXPECT_EQ(I18N::Get("TextShop"), TextOf("it", "TextShop"));
  EXPECT_EQ(I18N::gameLang(), "it");
}

class SmallTable : public Lang {
 public:
  explicit SmallTable(std::map<std::string, std::string> texts) { lang = std::move(texts); }
};

// Puts a small table in place of a real one for one test.
class ReplacedTable {
 public:
  // The swap happens while original_ is initialised: the call installs the small table and hands
  // back the real one, which this object owns until its destructor returns it.
  ReplacedTable(const char* code, std::map<std::string, std::string> texts)
      : code_(code), original_(I18N::ReplaceTableForTesting(code, std::make_unique<SmallTable>(texts))) {}
  ~ReplacedTable() { I18N::ReplaceTableForTesting(code_, std::move(original_)); }

 private:
  const char* code_;
  std::unique_ptr<Lang> original_;
};

TEST_F(I18NTest, AMissingKeyOrAnEmptyTextSaysTheTranslationIsMissing) {
  I18N::SetLang("fr");
  EXPECT_EQ(I18N::Get("TextNoSuchKey"), "Translation missing for TextNoSuchKey");
  EXPECT_EQ(I18N::Get(""), "Translation missing for ");

  ReplacedTable small("fr", {{"TextShop", ""}, {"TextSold", "ÉPUISÉ"}});
  // French is selected again after the swap so that the lookups below use the small table. The
  // real one returns when small leaves scope, before the fixture's final reset.
  I18N::SetLang("fr");
  EXPECT_EQ(I18N::Get("TextShop"), "Translation missing for TextShop");
  EXPECT_EQ(I18N::Get("TextSold"), "ÉPUISÉ");
  // A key the language lacks is not filled in from English.
  EXPECT_EQ(I18N::Get("TextCollect"), "Translation missing for TextCollect");
}

}  // namespace
}  // namespace lumora
