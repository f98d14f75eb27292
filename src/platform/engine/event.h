#pragma once
// Event<Args...>: a list of handlers with Add, RemoveAll and Fire. A handler added with an
// owner is dropped at Fire or at the next Add once the owner is gone, so a static event that
// outlives the scene that subscribed never calls into a destroyed component, and one that seldom
// fires does not keep a handler for every scene that ever subscribed.
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace lumora {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler handler, const Object* owner = nullptr) {
    DropGoneOwners();
    entries_.push_back({std::move(handler), owner ? owner->handle() : Handle{}, owner != nullptr});
  }
  void RemoveAll() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }

  // Handlers added or removed while firing take effect from the next Fire.
  void Fire(Args... args) {
    DropGoneOwners();
    std::vector<Entry> current = entries_;
    for (Entry& e : current) {
      if (e.owned && !Object::Resolve(e.owner)) continue;
      e.handler(args...);
    }
  }

 private:
  struct Entry {
    Handler handler;
    Handle owner;
    bool owned = false;
  };
  void DropGoneOwners() {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !Object::Resolve(e.owner); });
  }
  std::vector<Entry> entries_;
};

}  // namespace lumora
