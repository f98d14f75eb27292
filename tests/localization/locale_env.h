#pragma once
// The locale variables for one test: cleared on entry, set by the test, and put back as the
// test runner had them on exit.
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace lumora {

class ScopedLocaleEnv {
 public:
  ScopedLocaleEnv() {
    for (size_t i = 0; i < NAMES.size(); ++i)
      if (const char* value = std::getenv(NAMES[i])) saved_[i] = value;
    Set(nullptr, nullptr, nullptr);
  }
  ~ScopedLocaleEnv() {
    for (size_t i = 0; i < NAMES.size(); ++i) Put(NAMES[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  ScopedLocaleEnv(const ScopedLocaleEnv&) = delete;
  ScopedLocaleEnv& operator=(const ScopedLocaleEnv&) = delete;

  // nullptr leaves a variable unset.
  void Set(const char* lcAll, const char* lcMessages, const char* lang) {
    Put("LC_ALL", lcAll);
    Put("LC_MESSAGES", lcMessages);
    Put("LANG", lang);
  }

 private:
  static constexpr std::array<const char*, 3> NAMES = {"LC_ALL", "LC_MESSAGES", "LANG"};

  static void Put(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }

  std::array<std::optional<std::string>, 3> saved_;
};

}  // namespace lumora
