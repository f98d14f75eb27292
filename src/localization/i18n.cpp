/*
 * Chooses a language code, finds its text table and serves texts by key, singly or for a whole
 * scene. The code in use and the override are strings shared by the methods, and the tables sit in
 * one list. A scene pass goes from the override or environment through SetLang to a table, then
 * writes to the Text components. A language must be selected before a table is read, which
 * CurrentTable sees to itself.
 */
#include "localization/i18n.h"

#include <cassert>
#include <cstdlib>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/shared_state.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

using Tables = std::vector<std::pair<std::string, std::unique_ptr<Lang>>>;

template <class T>
void Add(Tables& tables, const char* code) {
  tables.emplace_back(code, std::make_unique<T>());
}

Tables BuildTables() {
  Tables tables;
  Add<English>(tables, "en");
  Add<French>(tables, "fr");
  Add<Bulgarian>(tables, "bg");
  Add<Czech>(tables, "cs");
  Add<Danish>(tables, "da");
  Add<Dutch>(tables, "nl");
  Add<Estonian>(tables, "et");
  Add<German>(tables, "de");
  Add<Icelandic>(tables, "is");
  Add<Indonesian>(tables, "id");
  Add<Italian>(tables, "it");
  Add<Latvian>(tables, "lv");
  Add<Lithuanian>(tables, "lt");
  Add<Polish>(tables, "pl");
  Add<Portuguese>(tables, "pt");
  Add<Romanian>(tables, "ro");
  Add<Russian>(tables, "ru");
  Add<Slovak>(tables, "sk");
  Add<Spanish>(tables, "es");
  Add<Swedish>(tables, "sv");
  Add<Turkish>(tables, "tr");
  Add<Vietnamese>(tables, "vi");
  Add<Hungarian>(tables, "hu");
  return tables;
}

Tables& MutableTables() {
  // A function-local static is built on the first call, so static initialisers in other files can
  // ask for texts too.
  static Tables tables = BuildTables();
  return tables;
}

std::string& GameLangState() {
  static std::string code;
  return code;
}

std::string& OverrideState() {
  static std::string code;
  return code;
}

// "fr_FR.UTF-8", "fr.UTF-8", "fr", "pt_BR@euro", "en-GB" -> the language part in lower case.
// The locale comes from outside: anything that is not two or three ASCII letters there
// ("C", "POSIX", "C.UTF-8", garbage) gives "".
std::string LanguagePartOf(std::string_view locale) {
  std::string_view head = locale.substr(0, locale.find_first_of("_.@-"));
  if (head.size() < 2 || head.size() > 3) return "";
  std::string code;
  for (char c : head) {
    // Plain ASCII ranges keep the result independent of the C locale: "FR" becomes "fr", and a
    // digit fails the next check.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return "";
    code += c;
  }
  return code;
}

}  // namespace

const std::vector<std::pair<std::string, std::unique_ptr<Lang>>>& I18N::langs() { return MutableTables(); }

const Lang* I18N::Table(std::string_view code) {
  for (const auto& [tableCode, table] : langs())
    if (tableCode == code) return table.get();
  return nullptr;
}

std::unique_ptr<Lang> I18N::ReplaceTableForTesting(std::string_view code, std::unique_ptr<Lang> table) {
  for (auto& [tableCode, current] : MutableTables())
    if (tableCode == code) {
      // After the swap, table owns the replaced object, so the caller receives it and must keep it
      // to restore it.
      std::swap(current, table);
      return table;
    }
  assert(false && "ReplaceTableForTesting: the code must be one of langs()");
  return table;
}

const Lang& I18N::CurrentTable() {
  if (GameLangState().empty()) CheckAndSetUserLanguage();
  const Lang* table = Table(GameLangState());
  assert(table && "SetLang always leaves gameLang naming a table");
  return *table;
}

std::string I18N::Get(std::string_view key) {
  const auto& texts = CurrentTable().texts();
  auto it = texts.find(std::string(key));
  if (it == texts.end() || it->second.empty()) return noTranslationText + std::string(key);
  return it->second;
}

void I18N::SetLang(std::string_view code) {
  // The code is copied before the assignment, so a view into gameLang() itself is fine here.
  GameLangState() = Table(code) ? std::string(code) : defaultLang;
  Text::SetLanguage(GameLangState());  // texts are shaped for the language they are in
}

const std::string& I18N::gameLang() { return GameLangState(); }

bool I18N::SetLanguageOverride(std::string code) {
  // Checked before the move below empties code. An unknown code is still stored and still hides
  // the system language, which leads to English.
  bool known = code.empty() || Table(LanguagePartOf(code));
  OverrideState() = std::move(code);
  return known;
}

std::string I18N::SystemLanguageCode() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // Stops at the first variable with a value, even an unusable one: LC_ALL="C" with
    // LANG="fr_FR.UTF-8" gives "", not "fr".
    if (value && *value) return LanguagePartOf(value);
  }
  return "";
}

bool I18N::CheckAndSetUserLanguage() {
  const std::string& forced = OverrideState();
  SetLang(forced.empty() ? SystemLanguageCode() : LanguagePartOf(forced));
  return !GameLangState().empty();
}

void I18N::TranslateAllText() {
  CheckAndSetUserLanguage();
  // The language is already selected at this point, so Get works without an engine.
  if (!Engine::HasCurrent()) return;
  if (Scene* scene = Engine::Current().scenes().GetActiveScene()) TranslateAllText(*scene);
}

void I18N::TranslateAllText(Scene& scene) {
  const auto& texts = CurrentTable().texts();
  for (GameObject* root : scene.GetRootGameObjects())
    for (Text* text : root->GetComponentsInChildren<Text>(true)) {
      const std::string& name = text->gameObject()->name;
      // Objects whose name is no key keep their text, such as a number set by other code.
      if (texts.contains(name)) text->text = Get(name);
    }
}

[[maybe_unused]] const bool i18nResets = SharedState::Register(&I18N::ResetStatics);

void I18N::ResetStatics() {
  // An empty code makes the next CurrentTable call select the language again; the tables are kept.
  GameLangState().clear();
  OverrideState().clear();
}

}  // namespace lumora
