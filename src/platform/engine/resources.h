#pragma once
// Named pictures from the resource folder ("AnimalSprites/lion"). Content registers the names
// it provides; Load gives a handle, or an empty one (said once) for a name nobody provides.
#include <cstdint>
#include <string>
#include <string_view>

namespace lumora {

struct Picture {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Picture&) const = default;
};

class Resources {
 public:
  static Picture Register(std::string_view path);
  static Picture Load(std::string_view path);
  static const std::string& NameOf(Picture picture);
  static size_t Count();
};

}  // namespace lumora
