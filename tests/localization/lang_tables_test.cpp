// The 23 text tables, checked against the English one: same keys, same line breaks, really
// translated, in each language's own letters, and well-formed UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "content/interface/scope_overlay.h"
#include "core/resource_type.h"
#include "localization/i18n.h"
#include "tutorial/onboarding_manager.h"
#include "ui/ui_manager.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

// Tests of the registered language tables, each run over the whole list so that one run reports as
// many faulty languages and keys as possible. The English table is the reference for keys, line
// break counts and untranslated words. The helpers decode a text into code points, split it into
// lines or look for padding, and the tests combine them. Several tests read keys with at(), which
// throws when a key is absent and so ends that test early, while the tests of the key sets use
// find() and go on to list each gap.
const std::map<std::string, std::string>& EnglishTexts() { return I18N::Table("en")->texts(); }

// Strict decoding: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> DecodeUtf8(const std::string& bytes) {
  // The lead byte gives the sequence length and its top bits, and each following byte adds six
  // more. For the bytes C3 A9, extra is 1 and cp starts at 3, then (3 << 6) | 0x29 gives 0xE9,
  // which is "é". An empty input gives an empty string, not nullopt.
  std::u32string out;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; a decoded value below it is an overlong
    // form. It stays 0 for ASCII, which cannot be overlong.
    char32_t least = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
      // Reached by a stray continuation byte (80 to BF) and by F8 to FF, neither of which can
      // begin a sequence.
      return std::nullopt;
    }
    // The last byte of the sequence is at i + extra, so it has to lie inside the string before the
    // loop reads it. A lone C3 at the end gives 0 + 1 >= 1 and is refused.
    if (i + extra >= bytes.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    // The bit patterns alone would admit these values: C0 80 decodes to 0, below its least of
    // 0x80, and F4 90 80 80 decodes to 0x110000, above the Unicode limit.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out += cp;
    i += 1 + extra;
  }
  return out;
}

// Joins the code points of all the table's texts, spaces and punctuation included. A text that
// doesn't decode is skipped silently here; the UTF-8 test is the one that reports it.
std::u32string AllLettersOf(const Lang& table) {
  std::u32string all;
  for (const auto& [key, text] : table.texts())
    if (auto decoded = DecodeUtf8(text)) all += *decoded;
  return all;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The emptiness check must come first, as front() and back() are undefined on an empty string. An
// empty string therefore counts as unpadded, and callers test for emptiness separately.
bool HasOuterBlanks(const std::string& s) { return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back())); }

std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The condition finds the next break and the step moves start just past it, after the part has
  // been stored.
  for (size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1)
    parts.push_back(s.substr(start, nl - start));
  // Whatever follows the last break is always added, so there is one part more than there are
  // breaks: "a\nb" gives "a" and "b", "a\n" gives "a" and an empty part, and an empty string gives
  // one empty part.
  parts.push_back(s.substr(start));
  return parts;
}

TEST(LanguageTables, ComeInTheListedOrderEachUnderItsOwnCode) {
  const std::vector<std::pair<std::string, std::type_index>> expected = {
      {"en", typeid(English)},    {"fr", typeid(French)},     {"bg", typeid(Bulgarian)},  {"cs", typeid(Czech)},
      {"da", typeid(Danish)},     {"nl", typeid(Dutch)},      {"et", typeid(Estonian)},   {"de", typeid(German)},
      {"is", typeid(Icelandic)},  {"id", typeid(Indonesian)}, {"it", typeid(Italian)},    {"lv", typeid(Latvian)},
      {"lt", typeid(Lithuanian)}, {"pl", typeid(Polish)},     {"pt", typeid(Portuguese)}, {"ro", typeid(Romanian)},
      {"ru", typeid(Russian)},    {"sk", typeid(Slovak)},     {"es", typeid(Spanish)},    {"sv", typeid(Swedish)},
      {"tr", typeid(Turkish)},    {"vi", typeid(Vietnamese)}, {"hu", typeid(Hungarian)},
  };
  const auto& langs = I18N::langs();
  // Fatal, because the loop indexes both lists by the same position.
  ASSERT_EQ(langs.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(langs[i].first, expected[i].first) << "position " << i;
    ASSERT_NE(langs[i].second, nullptr) << expected[i].first;
    // Compares the class of the table object itself, so a table registered under another
    // language's code fails even when the list of codes is right.
    EXPECT_EQ(std::type_index(typeid(*langs[i].second)), expected[i].second) << expected[i].first;
  }
}

// The keys code asks I18N::Get for, rather than naming a text object after them.
std::vector<std::string> KeysAskedByCode() {
  std::vector<std::string> asked = {"TextSold",
                                    "TextUnlocked",
                                    "TextSelected",
                                    "TextNotificationFood",
                                    "TextLocked",
                                    AIM_HINT_KEY,
                                    UIManager::SAVE_SET_ASIDE_KEY};
  // The upper bound is included, which makes seventeen messages. The number is written out here,
  // so a further message needs it raised.
  for (int i = 0; i <= 16; ++i) asked.push_back(OnboardingManager::MESSAGE_KEY_PREFIX + std::to_string(i));
  for (ResourceType type : AllResourceTypes())
    if (type != ResourceType::GOLD) asked.push_back(UIEnclosManager::NameKey(type));
  return asked;
}

TEST(LanguageTables, EveryTableHasEveryKeyThatCodeAsksForByNameWithText) {
  for (const std::string& key : KeysAskedByCode())
    for (const auto& [code, table] : I18N::langs()) {
      // The iterator may be read only after the comparison with end(); the && below keeps that
      // order.
      auto it = table->texts().find(key);
      EXPECT_TRUE(it != table->texts().end() && !it->second.empty()) << key << " [" << code << "]";
    }
}

// The switches, the cross-promotion card, the privacy screen, the damaged save's notice and the
// species' names came to the
// tables together; each is a word of its language, not the English one left in place.
const std::vector<std::string> INTERFACE_KEYS = {
    "TextOn",
    "TextOff",
    "TextMoreGames",
    "TextPlay",
    "TextPrivacySettings",
    "TextPrivacyChoices",
    "TextPersonalisedAds",
    "TextUsageAnalytics",
    "TextAdPartners",
    "TextDone",
    "TextSaveSetAside",
    "TextElephant",
    "TextGiraffe",
    "TextGorilla",
    "TextCrocodile",
    "TextTiger",
    "TextBear",
    "TextCow",
    "TextDeer",
    "TextHorse",
    "TextWolf",
    "TextLion",
    "TextCamel",
    "TextBoar",
    "TextPenguin",
    "TextPolarbear",
    "TextArcticwolf",
    "TextChimpanzee",
    "TextPanther",
    "TextSnake",
    "TextRhinoceros",
    "TextStegosaurus",
    "TextTrex",
    "TextTriceratops",
    "TextVelociraptor",
};

// Where a language really writes the word as English does.
struct SameAsEnglish {
  const char* key;
  // The stale-entry check walks this list, so an entry with an empty list is never checked there.
  std::vector<std::string> codes;  // empty: every language written in Latin letters
  const char* why;
};

const std::vector<SameAsEnglish> SAME_AS_ENGLISH = {
    {"TextStegosaurus", {}, "the dinosaur's Latin name, which picture books keep in many languages"},
    {"TextTriceratops", {}, "the dinosaur's Latin name, which picture books keep in many languages"},
    {"TextVelociraptor", {}, "the dinosaur's Latin name, which picture books keep in many languages"},
    {"TextGorilla", {"da", "nl", "et", "de", "it", "lv", "sv", "hu"}, "the animal's name is spelt alike there"},
    {"TextTiger", {"da", "de", "sk", "sv"}, "the animal's name is spelt alike there"},
    {"TextWolf", {"nl", "de"}, "the animal's name is spelt alike there"},
    {"TextGiraffe", {"de"}, "the animal's name is spelt alike there"},
    {"TextPanther", {"de"}, "the animal's name is spelt alike there"},
    {"TextCrocodile", {"fr"}, "the animal's name is spelt alike there"},
    {"TextLion", {"fr"}, "the animal's name is spelt alike there"},
    {"TextPenguin", {"id"}, "Indonesian took the English word"},
};

// An entry excuses only the pair of key and language it names: "TextTiger" with "sv" gives true,
// with "fr" false. The Cyrillic languages are turned away first, since an entry with an empty
// list, such as "TextTriceratops", would otherwise excuse them too.
bool MayBeEnglish(const std::string& key, const std::string& code) {
  if (code == "bg" || code == "ru") return false;  // Cyrillic: never the English letters
  for (const SameAsEnglish& same : SAME_AS_ENGLISH)
    if (key == same.key && (same.codes.empty() || std::ranges::find(same.codes, code) != same.codes.end())) return true;
  return false;
}

TEST(LanguageTables, TheInterfacesTextsAreTranslatedInEveryLanguage) {
  for (const std::string& key : INTERFACE_KEYS) {
    // Fatal, so that a key missing from the English table is named before at() would throw on it.
    ASSERT_TRUE(EnglishTexts().contains(key)) << key;
    const std::string& english = EnglishTexts().at(key);
    for (const auto& [code, table] : I18N::langs()) {
      if (code == "en") continue;
      // Looked up before the exception list is consulted, so even an excused key has to exist in
      // the table.
      const std::string& text = table->texts().at(key);
      if (MayBeEnglish(key, code)) continue;
      EXPECT_NE(text, english) << key << " [" << code << "] is the English text";
    }
  }
  // A listed exception that no longer holds is stale: the language has its own word now.
  for (const SameAsEnglish& same : SAME_AS_ENGLISH)
    for (const std::string& code : same.codes)
      EXPECT_EQ(I18N::Table(code)->texts().at(same.key), EnglishTexts().at(same.key))
          << same.key << " [" << code << "] is listed as English: " << same.why;
}

TEST(LanguageTables, EveryTableHoldsExactlyTheEnglishKeysWithNoEmptyText) {
  for (const auto& [code, table] : I18N::langs()) {
    SCOPED_TRACE(code);
    for (const auto& [key, english] : EnglishTexts()) {
      auto it = table->texts().find(key);
      if (it == table->texts().end()) {
        // Not fatal: the loop goes on and lists every key this table lacks.
        ADD_FAILURE() << "missing " << key;
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << key;
    }
    // The other direction: the loop above can't notice a key that only the translation has, for
    // instance a misspelt one.
    for (const auto& [key, text] : table->texts())
      EXPECT_TRUE(EnglishTexts().contains(key)) << "key unknown to English: " << key;
  }
}

TEST(LanguageTables, LineBreaksSplitTheTwoPartMessagesOnly) {
  // Fixes the English count first, as the loop below only compares with English and would accept a
  // break lost from every table at once.
  for (const char* key : {"TextOnboarding0", "TextOnboarding16"})
    EXPECT_EQ(std::ranges::count(EnglishTexts().at(key), '\n'), 1) << key;

  for (const auto& [code, table] : I18N::langs()) {
    SCOPED_TRACE(code);
    for (const auto& [key, text] : table->texts()) {
      auto english = EnglishTexts().find(key);
      // A key unknown to English has no count to compare with; the test of the key sets reports
      // it.
      if (english == EnglishTexts().end()) continue;
      EXPECT_EQ(std::ranges::count(text, '\n'), std::ranges::count(english->second, '\n')) << key;
      // Each part is a line of its own on screen: none may be blank or padded.
      for (const std::string& part : SplitLines(text)) {
        EXPECT_FALSE(part.empty()) << key << " has an empty line";
        // This also catches a carriage return left before a break, as "a\r\nb" splits into "a\r"
        // and "b".
        EXPECT_FALSE(HasOuterBlanks(part)) << key << ": \"" << part << "\"";
      }
    }
  }
}

TEST(LanguageTables, AtMostAFifthOfATablesTextsAreTheEnglishOnes) {
  for (const auto& [code, table] : I18N::langs()) {
    if (code == "en") continue;
    SCOPED_TRACE(code);
    std::vector<std::string> same;
    for (const auto& [key, text] : table->texts())
      if (auto english = EnglishTexts().find(key); english != EnglishTexts().end() && english->second == text)
        same.push_back(key);
    // Multiplying instead of dividing keeps the limit exact in integers: of 100 texts, 20 pass
    // (100 <= 100) and 21 fail (105 > 100).
    EXPECT_LE(same.size() * 5, table->texts().size())
        << same.size() << " of " << table->texts().size() << " texts are English, first "
        << (same.empty() ? "" : same.front());
  }
}

// The search is for the exact Latin letters, so the Cyrillic tables must keep the name in that
// spelling too. An ending added after it does no harm.
TEST(LanguageTables, TheWelcomeMessageNamesLumora) {
  for (const auto& [code, table] : I18N::langs())
    EXPECT_NE(table->texts().at("TextOnboarding0").find("Lumora"), std::string::npos) << code;
}

// Valid encoding alone is not enough: the bytes 65 CC 81 decode properly to "e" and U+0301 but
// fail as a combining mark, while C3 A9, the composed "é", passes.
TEST(LanguageTables, TextsAreValidComposedUtf8WithNoControlCharactersButLineBreaks) {
  for (const auto& [code, table] : I18N::langs()) {
    SCOPED_TRACE(code);
    for (const auto& [key, text] : table->texts()) {
      std::optional<std::u32string> decoded = DecodeUtf8(text);
      if (!decoded) {
        ADD_FAILURE() << key << " is not valid UTF-8";
        continue;
      }
      for (char32_t cp : *decoded) {
        // Tabs and carriage returns fail here as well. The unary plus turns the code point into an
        // integer, so the message prints its number.
        EXPECT_FALSE(cp < 0x20 && cp != U'\n') << key << " has control character " << +cp;
        // Decomposed accents (a letter followed by a combining mark) compare unequal to the
        // composed letter and place badly in some fonts.
        EXPECT_FALSE(cp >= 0x0300 && cp <= 0x036F) << key << " has a combining mark";
      }
    }
  }
}

// Each language written in its own alphabet: at least one of its telltale letters appears
// somewhere in its table, and look-alike letters of another language never do.
struct LetterRule {
  const char* code;
  // One of these found anywhere in the table is enough. Case counts: a listed small letter is not
  // matched by its capital.
  std::u32string anyOf;
  char32_t rangeFirst = 0;  // or any letter of this range
  char32_t rangeLast = 0;
  std::u32string never = U"";
};

TEST(LanguageTables, EachTableIsWrittenInItsLanguagesOwnLetters) {
  // English, Dutch and Indonesian have no rule, so this test doesn't look at their tables.
  const std::vector<LetterRule> rules = {
      {"fr", U"éèàçêô"},
      {"bg", U"", 0x0400, 0x04FF},
      {"cs", U"ř"},
      {"da", U"æøå"},
      {"et", U"õä"},
      {"de", U"äöüß"},
      {"is", U"ðþ"},
      {"it", U"àèìòù"},
      {"lv", U"āēīūš"},
      {"lt", U"ąėšųž"},
      {"pl", U"ąęłśźżćń"},
      {"pt", U"ãç"},
      // Romanian takes the comma below; the cedilla forms are Turkish letters.
      {"ro", U"ășț", 0, 0, U"şţŞŢ"},
      {"ru", U"", 0x0400, 0x04FF},
      {"sk", U"ľčô"},
      {"es", U"ñ"},
      {"sv", U"åäö"},
      {"tr", U"ğı", 0, 0, U"șțȘȚ"},
      {"vi", U"ơư"},
      {"hu", U"őű"},
  };
  for (const LetterRule& rule : rules) {
    SCOPED_TRACE(rule.code);
    const Lang* table = I18N::Table(rule.code);
    ASSERT_NE(table, nullptr);
    const std::u32string letters = AllLettersOf(*table);
    // A rangeFirst of 0 switches the range off. Bulgarian and Russian list no letters and pass by
    // range alone: U+0416 lies between 0x0400 and 0x04FF.
    const bool found = std::ranges::any_of(letters, [&](char32_t cp) {
      return rule.anyOf.find(cp) != std::u32string::npos ||
             (rule.rangeFirst && cp >= rule.rangeFirst && cp <= rule.rangeLast);
    });
    EXPECT_TRUE(found) << "none of the language's own letters appears";
    // Does nothing for a rule without forbidden letters. For the others a single occurrence fails,
    // even when the language's own letters were found.
    for (char32_t cp : rule.never)
      EXPECT_EQ(letters.find(cp), std::u32string::npos) << "wrong letter U+" << std::hex << +cp;
  }
}

}  // namespace
}  // namespace lumora
