/*
 * Writes prefixed lines to stderr, flushing after each, and remembers the keys LogOnce has used
 * until they are cleared.
 */
#include "platform/engine/log.h"

#include "platform/engine/shared_state.h"

#include <cstdio>
#include <set>

namespace lumora {
namespace {
// Built on first use, so it is ready even for calls during static start-up.
std::set<std::string, std::less<>>& Said() {
  static std::set<std::string, std::less<>> said;
  return said;
}
}  // namespace

void LogLine(std::string_view line) {
  std::fprintf(stderr, "lumora: %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

void LogOnce(std::string_view key, std::string_view line) {
  if (Said().contains(key)) return;
  Said().emplace(key);
  LogLine(line);
}

void ResetLogOnce() { Said().clear(); }

[[maybe_unused]] const bool logResets = SharedState::Register(&ResetLogOnce);

}  // namespace lumora
