#pragma once
// The engine's log: one line on stderr. LogOnce says a thing once per run for a given key
// (a damaged value, a missing picture), so a repeated fault never floods the log.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace lumora {

void LogLine(std::string_view line);
void LogOnce(std::string_view key, std::string_view line);
void ResetLogOnce();

template <class... A>
void Log(fmt::format_string<A...> f, A&&... args) {
  LogLine(fmt::format(f, std::forward<A>(args)...));
}

}  // namespace lumora
