#include "platform/engine/resources.h"

#include <map>
#include <vector>

#include "platform/engine/log.h"

namespace lumora {
namespace {
struct Registry {
  std::map<std::string, uint32_t, std::less<>> byName;
  std::vector<std::string> names{""};
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

Picture Resources::Register(std::string_view path) {
  Registry& r = registry();
  if (auto it = r.byName.find(path); it != r.byName.end()) return {it->second};
  uint32_t id = static_cast<uint32_t>(r.names.size());
  r.names.emplace_back(path);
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
  return picture.id < r.names.size() ? r.names[picture.id] : r.names[0];
}

size_t Resources::Count() { return registry().names.size() - 1; }

}  // namespace lumora
