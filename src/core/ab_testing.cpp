/*
 * Keeps two variant names in step with the stored settings: once the marker key exists they are
 * read back, otherwise the current values are stored and the marker is written after them.
 */
#include "core/ab_testing.h"

#include "platform/engine/engine.h"
#include "platform/engine/shared_state.h"
#include "platform/store/stored_settings.h"

namespace lumora {

std::string ABTesting::PLAYER_LOOK_TYPE = ABTesting::DEFAULT_VARIANT;
std::string ABTesting::FLOOR_PATTERN_TYPE = ABTesting::DEFAULT_VARIANT;
bool ABTesting::initialized = false;
[[maybe_unused]] const bool abTestingResets = SharedState::Register(&ABTesting::ResetStatics);

void ABTesting::Initialize() {
  StoredSettings& s = Settings();
  if (s.HasKey(ABTESTING_INITIALIZED_PPREF)) {
    PLAYER_LOOK_TYPE = s.GetString(PLAYER_LOOK_TYPE_PPREF, DEFAULT_VARIANT);
    FLOOR_PATTERN_TYPE = s.GetString(FLOOR_PATTERN_TYPE_PPREF, DEFAULT_VARIANT);
  } else {
    s.SetString(PLAYER_LOOK_TYPE_PPREF, PLAYER_LOOK_TYPE);
    s.SetString(FLOOR_PATTERN_TYPE_PPREF, FLOOR_PATTERN_TYPE);
    s.SetInt(ABTESTING_INITIALIZED_PPREF, 1);
    s.Save();
  }
  initialized = true;
}

// Tests the stored marker rather than the initialized flag, so it can be true before Initialize
// has run in this session.
bool ABTesting::isReady() { return Settings().HasKey(ABTESTING_INITIALIZED_PPREF); }

void ABTesting::ResetStatics() {
  PLAYER_LOOK_TYPE = DEFAULT_VARIANT;
  FLOOR_PATTERN_TYPE = DEFAULT_VARIANT;
  initialized = false;
}

}  // namespace lumora
