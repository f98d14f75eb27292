#pragma once
// One primary pointer (screen pixels, origin bottom left, y up), keys for the debug keys, and
// the window's focus and quit events. SDL or a script queues events; the engine applies the
// queue once at the start of each frame, so scripted input enters where SDL's does.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace lumora {

enum class Key { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Escape, Space, Count };

class Input {
 public:
  // Queued now, seen from the next frame on.
  void QueueKey(Key key, bool down);
  void QueuePointer(bool down, glm::vec2 position);
  void QueuePointerMove(glm::vec2 position);
  void QueueFocus(bool focused);
  void QueueQuit();
  // Down on the next frame, up on the one after: one press of a debug key.
  void PressKey(Key key);

  // Applies the queue; returns the focus change and quit request it carried, if any.
  void BeginFrame();

  bool GetKey(Key key) const { return keys_[Index(key)]; }
  bool GetKeyDown(Key key) const { return keys_[Index(key)] && !previousKeys_[Index(key)]; }
  bool GetKeyUp(Key key) const { return !keys_[Index(key)] && previousKeys_[Index(key)]; }

  bool GetPointer() const { return pointer_; }
  bool GetPointerDown() const { return pointer_ && !previousPointer_; }
  bool GetPointerUp() const { return !pointer_ && previousPointer_; }
  glm::vec2 pointerPosition() const { return pointerPosition_; }

  // Gesture ownership: the interface claims a gesture at its touch-down when it lands on an
  // interactable element; the world then sees none of it until the finger has lifted.
  void ClaimGestureForInterface() { gestureOwnedByInterface_ = true; }
  bool gestureOwnedByInterface() const { return gestureOwnedByInterface_; }
  bool GetWorldPointer() const { return GetPointer() && !gestureOwnedByInterface_; }
  bool GetWorldPointerDown() const { return GetPointerDown() && !gestureOwnedByInterface_; }
  bool GetWorldPointerUp() const { return GetPointerUp() && !gestureOwnedByInterface_; }

  std::optional<bool> focusChange() const { return focusChange_; }
  bool quitRequested() const { return quitRequested_; }

 private:
  struct Queued {
    enum Kind { KeyEvent, PointerButton, PointerMove, Focus, Quit } kind;
    Key key = Key::A;
    bool down = false;
    glm::vec2 position{0.0f};
  };
  static size_t Index(Key k) { return static_cast<size_t>(k); }

  std::vector<Queued> queue_;
  std::vector<Queued> nextFrame_;
  bool keys_[static_cast<size_t>(Key::Count)] = {};
  bool previousKeys_[static_cast<size_t>(Key::Count)] = {};
  bool pointer_ = false;
  bool previousPointer_ = false;
  glm::vec2 pointerPosition_{0.0f};
  bool gestureOwnedByInterface_ = false;
  std::optional<bool> focusChange_;
  bool quitRequested_ = false;
};

}  // namespace lumora
