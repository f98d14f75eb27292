#pragma once
// remote-settings.json in the data dir: the publisher's remote settings, a JSON object of
// strings. The file comes from outside, so it is read only when it is a regular file (links
// followed) of at most 1 MiB, and parsed with a limit on its nesting; anything else gives
// the defaults and a reason.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

namespace lumora {

struct RemoteSettings {
  static constexpr size_t MAX_BYTES = size_t{1} << 20;
  static constexpr int MAX_DEPTH = 64;  // the object itself is the first level

  // A string value as it is; any other value as its JSON text; null ones are left out.
  std::map<std::string, std::string, std::less<>> values;
  // Why the file was not used ("is not a regular file"), empty when it was read or is absent.
  std::string problem;

  static RemoteSettings Read(const std::filesystem::path& file);
};

}  // namespace lumora
