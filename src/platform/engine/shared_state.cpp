#include "platform/engine/shared_state.h"

#include <vector>

namespace lumora::SharedState {
namespace {
// Made on first use, so registrations from any translation unit's start-up find it.
std::vector<Reset>& Resets() {
  static std::vector<Reset> resets;
  return resets;
}
}  // namespace

bool Register(Reset reset) {
  Resets().push_back(reset);
  return true;
}

void ResetAll() {
  for (Reset reset : Resets()) reset();
}

}  // namespace lumora::SharedState
