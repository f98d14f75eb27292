#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context. It turns SDL's events into the
// engine's input queue: one primary pointer in drawable pixels with the origin at the bottom
// left and y up (mouse and touches both drive it; SDL's mouse events made from touches are
// ignored so a touch never counts twice), the debug keys, focus and quit.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace lumora {

class Input;

struct WindowConfig {
  int width = 540;
  int height = 960;
  std::string title = "Lumora";
};

class Window {
 public:
  // nullptr and a message when no window or no GL 3.3 core context can be had.
  static std::unique_ptr<Window> Create(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void PollEvents(Input& input);
  void Swap();
  glm::ivec2 drawableSize() const;
  // Where the game viewport starts inside the drawable (landscape windows keep a portrait
  // viewport in the middle); pointer positions are given relative to it.
  void SetViewportOrigin(glm::vec2 origin) { viewportOrigin_ = origin; }
  // Seconds since some fixed start, from the high-resolution counter.
  double Seconds() const;
  void Sleep(double seconds) const;

  struct Impl;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  glm::vec2 ToScreen(float windowX, float windowY) const;
  std::unique_ptr<Impl> impl_;
  glm::vec2 viewportOrigin_{0.0f};
};

}  // namespace lumora
