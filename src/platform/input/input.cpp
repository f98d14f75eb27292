#include "platform/input/input.h"

#include <algorithm>

namespace lumora {

void Input::QueueKey(Key key, bool down) { queue_.push_back({Queued::KeyEvent, key, down, {}}); }
void Input::QueuePointer(bool down, glm::vec2 position) {
  queue_.push_back({Queued::PointerButton, Key::A, down, position});
}
void Input::QueuePointerMove(glm::vec2 position) { queue_.push_back({Queued::PointerMove, Key::A, false, position}); }
void Input::QueueFocus(bool focused) { queue_.push_back({Queued::Focus, Key::A, focused, {}}); }
void Input::QueueQuit() { queue_.push_back({Queued::Quit, Key::A, false, {}}); }

void Input::QueueStick(glm::vec2 value) {
  // A pad at rest never reads exactly zero: a small radial dead zone keeps the keeper still.
  constexpr float DEAD_ZONE = 0.2f;
  float length = glm::length(value);
  glm::vec2 live{0.0f};
  if (length > DEAD_ZONE) live = value * (std::min((length - DEAD_ZONE) / (1.0f - DEAD_ZONE), 1.0f) / length);
  queue_.push_back({Queued::Stick, Key::A, false, live});
}
void Input::QueueStickUnplugged() { queue_.push_back({Queued::StickUnplugged, Key::A, false, {}}); }

void Input::PressKey(Key key) {
  QueueKey(key, true);
  nextFrame_.push_back({Queued::KeyEvent, key, false, {}});
}

void Input::BeginFrame() {
  // A gesture that had lifted by last frame is over: the next touch-down decides afresh.
  if (!pointer_) gestureOwnedByInterface_ = false;
  std::copy(std::begin(keys_), std::end(keys_), std::begin(previousKeys_));
  previousPointer_ = pointer_;
  focusChange_.reset();
  cursor_ = CursorShape::Arrow;
  std::vector<Queued> events = std::move(queue_);
  queue_ = std::move(nextFrame_);
  nextFrame_.clear();
  // A press and its release inside one frame would cancel out unseen (a quick click, a fast
  // tap): the release and what follows it wait for the next frame.
  bool pointerChanged = false;
  bool keyChanged[static_cast<size_t>(Key::Count)] = {};
  for (size_t i = 0; i < events.size(); ++i) {
    const Queued& e = events[i];
    bool reverses = (e.kind == Queued::PointerButton && pointerChanged && e.down != pointer_) ||
                    (e.kind == Queued::KeyEvent && keyChanged[Index(e.key)] && e.down != keys_[Index(e.key)]);
    if (reverses) {
      queue_.insert(queue_.begin(), events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
      // A pad pulled out stops the keeper at once, even behind a press that waits a frame.
      for (size_t j = i; j < events.size(); ++j)
        if (events[j].kind == Queued::StickUnplugged) stick_ = glm::vec2(0.0f);
      break;
    }
    if (e.kind == Queued::PointerButton && e.down != pointer_) pointerChanged = true;
    if (e.kind == Queued::KeyEvent && e.down != keys_[Index(e.key)]) keyChanged[Index(e.key)] = true;
    switch (e.kind) {
      case Queued::KeyEvent: keys_[Index(e.key)] = e.down; break;
      case Queued::PointerButton:
        pointer_ = e.down;
        pointerPosition_ = e.position;
        break;
      case Queued::PointerMove: pointerPosition_ = e.position; break;
      case Queued::Focus: focusChange_ = e.down; break;
      case Queued::Quit: quitRequested_ = true; break;
      case Queued::Stick: stick_ = e.position; break;
      case Queued::StickUnplugged: stick_ = glm::vec2(0.0f); break;
    }
  }
}

}  // namespace lumora
