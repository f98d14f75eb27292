#pragma once
// Named pictures from the resource folder ("AnimalSprites/lion"). Content registers the names
// it provides; Load gives a handle, or an empty one (said once) for a name nobody provides.
// A picture's pixels are RGBA8, rows from the top, set by whoever paints it; the interface
// uploads them as a texture on first use and again whenever they change (version).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

struct Picture {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Picture&) const = default;
};

struct PicturePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows from the top
  uint32_t version = 0;       // bumped by every SetPixels
  bool empty() const { return width <= 0 || height <= 0; }
};

class Resources {
 public:
  static Picture Register(std::string_view path);
  static Picture Load(std::string_view path);
  static const std::string& NameOf(Picture picture);
  static size_t Count();

  // Gives a registered picture its pixels; a size that does not match the data is refused
  // (said once) and leaves the picture as it was.
  static void SetPixels(Picture picture, int width, int height, std::vector<uint8_t> rgba);
  // The picture's pixels; empty for an empty handle or a picture nobody has painted.
  static const PicturePixels& Pixels(Picture picture);
};

}  // namespace lumora
