/*
 * Keeps one process-wide table of pictures, where an id is the index of both a name and its
 * pixels. Register adds entries, Load only looks them up, and SetPixels and Pixels write and read
 * the pixel side. Nothing is removed, so an id stays good once given.
 */
#include "platform/engine/resources.h"

#include <deque>
#include <map>
#include <vector>

#include "platform/engine/log.h"

namespace lumora {
namespace {
struct Registry {
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, uint32_t, std::less<>> byName;
  std::vector<std::string> names{""};
  std::deque<PicturePixels> pixels{PicturePixels{}};  // stable references across Register
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

Picture Resources::Register(std::string_view path) {
  Registry& r = registry();
  // Registering a name again returns its first id and keeps its pixels.
  if (auto it = r.byName.find(path); it != r.byName.end()) return {it->second};
  // Slot 0 is the empty picture, so the first id is 1. Both lists must grow together.
  uint32_t id = static_cast<uint32_t>(r.names.size());
  r.names.emplace_back(path);
  r.pixels.emplace_back();
  r.byName.emplace(std::string(path), id);
  return {id};
}

Picture Resources::Load(std::string_view path) {
  Registry& r = registry();
  if (auto it = r.byName.find(path); it != r.byName.end()) return {it->second};
  LogOnce(std::string("picture:") + std::string(path),
          fmt::format("no picture named '{}' in the resources; showing nothing in its place", path));
  return {};
}

const std::string& Resources::NameOf(Picture picture) {
  const Registry& r = registry();
  // The reference lasts until a later Register makes the names vector reallocate.
  return picture.id < r.names.size() ? r.names[picture.id] : r.names[0];
}

size_t Resources::Count() { return registry().names.size() - 1; }

void Resources::SetPixels(Picture picture, int width, int height, std::vector<uint8_t> rgba) {
  Registry& r = registry();
  if (!picture || picture.id >= r.pixels.size()) return;
  // Widened before multiplying; a 2x2 picture needs exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    LogOnce(std::string("pixels:") + r.names[picture.id],
            fmt::format("pixels for picture '{}' do not match {}x{} RGBA; keeping what it had", r.names[picture.id],
                        width, height));
    return;
  }
  PicturePixels& p = r.pixels[picture.id];
  p.width = width;
  p.height = height;
  p.rgba = std::move(rgba);
  ++p.version;
}

const PicturePixels& Resources::Pixels(Picture picture) {
  const Registry& r = registry();
  return picture.id < r.pixels.size() ? r.pixels[picture.id] : r.pixels[0];
}

}  // namespace lumora
