#pragma once
// I18N: the 23 built-in text tables and the language in use. The language is chosen from the
// system language at every scene start (--lang overrides it), English when there is no table.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/lang.h"

namespace lumora {

class Scene;

class I18N {
 public:
  static constexpr const char* defaultLang = "en";
  static constexpr const char* noTranslationText = "Translation missing for ";

  // The text of key in the language in use, or noTranslationText + key when it is missing
  // or empty there.
  static std::string Get(std::string_view key);
  // Uses the table of code; a code without a table selects defaultLang.
  static void SetLang(std::string_view code);
  static const std::string& gameLang();
  // Selects the language from the system, then fills every text object of the active scene
  // (active or not) whose object name is a key.
  static void TranslateAllText();
  static void TranslateAllText(Scene& scene);

  // The tables, in the order of the language list, built once on first use.
  static const std::vector<std::pair<std::string, std::unique_ptr<Lang>>>& langs();
  static const Lang* Table(std::string_view code);

  // --lang: a code that wins over the system language for the whole run (empty: none).
  // False when the code names no table (the texts are then in defaultLang).
  static bool SetLanguageOverride(std::string code);
  // The system language from the environment (LC_ALL, LC_MESSAGES, LANG, in that order; the
  // first one set and not empty decides), mapped to a code: "fr_FR.UTF-8" gives "fr", "C",
  // "POSIX" and an unset locale give "". The code may have no table.
  static std::string SystemLanguageCode();
  static void ResetStatics();

  // Tests only: puts table in place of the one of code (which must be in langs()) and returns
  // the one it replaced, for the test to put back.
  static std::unique_ptr<Lang> ReplaceTableForTesting(std::string_view code, std::unique_ptr<Lang> table);

 private:
  // Selects the language from the system (or the override); true when one is set.
  static bool CheckAndSetUserLanguage();
  // The table of gameLang; a text asked for before any scene start (objects made at start-up)
  // selects the language first.
  static const Lang& CurrentTable();
};

}  // namespace lumora
