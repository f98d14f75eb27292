#pragma once
// Every scene object and component is an Object: it owns a slot in the handle table, and a
// Ref to it reads empty once the object is gone (slot + generation, like a pool handle).
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace lumora {

struct Handle {
  uint32_t index = 0;  // 0 is the empty handle
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }

  // The live object behind a handle, or nullptr once it has been destroyed. Read inline:
  // Refs are resolved all through every frame.
  static Object* Resolve(Handle h) {
    if (h.index == 0 || h.index >= slotCount_) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.object : nullptr;
  }
  // How many objects (scene objects and components) are alive now.
  static size_t LiveCount();

 private:
  friend struct HandleTable;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // The handle table's slots as it last grew (it lives in object.cpp).
  static inline const Slot* slots_ = nullptr;
  static inline size_t slotCount_ = 0;

  Handle handle_;
};

// A weak reference to an object that may be destroyed while the reference lives.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}  // NOLINT

  T* Get() const {
    Object* o = Object::Resolve(handle_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref is empty: test it before use (the object was destroyed or never set)");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return handle_ == other.handle_; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { handle_ = {}; }
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace lumora
