#pragma once
// Which text key an interface text shows, for the tests that go through every text of every
// language.
#include <string>

#include "localization/lang.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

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

}  // namespace lumora::test
