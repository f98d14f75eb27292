#pragma once
// One primary pointer (screen pixels, origin bottom left, y up), the keys (walking, the open
// panel's close and main button, the debug keys), a gamepad's left stick, the window's focus
// and quit events. SDL or a script queues events; the engine applies the queue once at the
// start of each frame, so scripted input enters where SDL's does.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace lumora {

// clang-format off
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Escape, Space, Enter, Up, Down, Left, Right, F11,
  Count
};
// clang-format on

// The shape the window's mouse cursor takes this frame (a window only; headless draws none).
enum class CursorShape { Arrow, Hand, Grab };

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
  // A gamepad's left stick, x right and y up, each -1..1 (SDL's y-down axis already turned).
  // Inside the dead zone it reads zero; beyond it the length is scaled back up to 0..1.
  void QueueStick(glm::vec2 value);
  // The pad is gone: the stick reads zero from that frame on, whatever was queued before.
  void QueueStickUnplugged();

  // The debug keys (gold, animals, the cart, pads, the next tutorial step) act only when the
  // run was started with --debug-keys, or a bot turned them on for its own run.
  void SetDebugKeys(bool on) { debugKeys_ = on; }
  bool debugKeys() const { return debugKeys_; }
  bool GetDebugKeyDown(Key key) const { return debugKeys_ && GetKeyDown(key); }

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

  // The left stick after the dead zone, length 0..1.
  glm::vec2 stick() const { return stick_; }

  // The interface and the game say what lies under the pointer; the window shows it after the
  // frame. Back to the arrow at every frame's start.
  void SetCursorShape(CursorShape shape) { cursor_ = shape; }
  CursorShape cursorShape() const { return cursor_; }

  std::optional<bool> focusChange() const { return focusChange_; }
  bool quitRequested() const { return quitRequested_; }

 private:
  struct Queued {
    enum Kind { KeyEvent, PointerButton, PointerMove, Focus, Quit, Stick, StickUnplugged } kind;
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
  bool debugKeys_ = false;
  glm::vec2 stick_{0.0f};
  CursorShape cursor_ = CursorShape::Arrow;
};

}  // namespace lumora
