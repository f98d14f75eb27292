#include "core/reset_statics.h"

#include "core/game_names.h"
#include "platform/engine/shared_state.h"

namespace lumora {

// Every shared static's own reset, then the game's names on a clean slate.
void ResetStatics() {
  SharedState::ResetAll();
  RegisterGameNames();
}

}  // namespace lumora
