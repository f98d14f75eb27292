#include "platform/engine/object.h"

#include <vector>

namespace lumora {

// Slot 0 is never handed out, so a default Handle is always empty. Objects are made and
// destroyed on the main thread only.
struct HandleTable {
  using Slot = Object::Slot;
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
      Object::slots_ = slots.data();
      Object::slotCount_ = slots.size();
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
};

namespace {

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() : handle_(Table().Acquire(this)) {}
Object::~Object() { Table().Release(handle_); }
size_t Object::LiveCount() { return Table().Live(); }

}  // namespace lumora
