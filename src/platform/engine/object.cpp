#include "platform/engine/object.h"

#include <vector>

namespace lumora {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default Handle is always empty. Objects are made and
// destroyed on the main thread only.
struct HandleTable {
  std::vector<Slot> slots{1};
  std::vector<uint32_t> freeList;

  Handle Acquire(Object* o) {
    uint32_t index;
    if (!freeList.empty()) {
      index = freeList.back();
      freeList.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].object = o;
    return {index, slots[index].generation};
  }
  void Release(Handle h) {
    Slot& s = slots[h.index];
    s.object = nullptr;
    ++s.generation;
    freeList.push_back(h.index);
  }
  size_t Live() const { return slots.size() - 1 - freeList.size(); }
  Object* Resolve(Handle h) const {
    if (h.index == 0 || h.index >= slots.size()) return nullptr;
    const Slot& s = slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() : handle_(Table().Acquire(this)) {}
Object::~Object() { Table().Release(handle_); }
Object* Object::Resolve(Handle h) { return Table().Resolve(h); }
size_t Object::LiveCount() { return Table().Live(); }

}  // namespace lumora
