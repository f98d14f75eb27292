#pragma once
// The stored test variants: fixed at the first run, read on every later one.
#include <string>

namespace lumora {

class ABTesting {
 public:
  static constexpr const char* PLAYER_LOOK_TYPE_PPREF = "PLAYER_LOOK_TYPE";
  static constexpr const char* FLOOR_PATTERN_TYPE_PPREF = "FLOOR_PATTERN_TYPE";
  static constexpr const char* ABTESTING_INITIALIZED_PPREF = "ABTESTING_INITIALIZED";
  static constexpr const char* DEFAULT_VARIANT = "DEFAULT";

  static std::string PLAYER_LOOK_TYPE;
  static std::string FLOOR_PATTERN_TYPE;
  static bool initialized;

  static void Initialize();
  static bool isReady();
  static void ResetStatics();
};

}  // namespace lumora
