#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context. It turns SDL's events into the
// engine's input queue: one primary pointer in drawable pixels with the origin at the bottom
// left and y up (mouse and touches both drive it; SDL's mouse events made from touches are
// ignored so a touch never counts twice), the keys, a gamepad (through SDL's game-controller
// interface: the left stick, A as Space, B as Escape, the d-pad as the arrows; plugged in and
// out while the game runs), focus and quit. F11 toggles full screen; the mouse cursor takes the
// shape the frame asked for.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace lumora {
class StoredSettings;

// A window's place on the desktop in points: its top-left corner and its size.
struct WindowPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlace&) const = default;
};

// The window's place is remembered in the store between runs, under a key of the platform's own:
// the game's keys never contain a dot. "x y width height", for instance "120 40 540 960".
constexpr std::string_view WINDOW_PLACE_KEY = "platform.window";
constexpr int MIN_WINDOW_SIDE = 160;
constexpr int MAX_WINDOW_SIDE = 8192;
std::string FormatWindowPlace(const WindowPlace& place);
// Nothing for text that is not four whole numbers or a size outside 160..8192.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text);
// The whole window lies on one of the displays (their bounds, in points).
bool FitsADisplay(const WindowPlace& place, const std::vector<WindowPlace>& displays);
// The remembered place when it reads well and lies whole on one of the displays, else nothing
// (the default place is used).
std::optional<WindowPlace> RememberedWindowPlace(const StoredSettings& settings,
                                                 const std::vector<WindowPlace>& displays);
void RememberWindowPlace(StoredSettings& settings, const WindowPlace& place);

struct WindowConfig {
  int width = 540;
  int height = 960;
  std::string title = "Lumora";
  // The store the last run's window place is read from: used when it lies whole on a display
  // (nullptr: the size above, centred).
  const StoredSettings* remembered = nullptr;
};

class Window {
 public:
  // nullptr and a message when no window or no GL 3.3 core context can be had.
  static std::unique_ptr<Window> Create(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void PollEvents(Input& input);
  // Hands the frame's queued drawing to the driver without waiting for it.
  void Flush();
  void Swap();
  // Full screen on the desktop's own resolution (the portrait view stays centred between bars),
  // or back to the window as it was.
  void ToggleFullScreen();
  bool fullScreen() const;
  // The windowed place (while full screen: the place it will return to).
  WindowPlace place() const;
  // The cursor shape the frame asked for (set after the frame, before the next poll).
  void ShowCursor(CursorShape shape);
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
  void OpenGamepad(int deviceIndex);
  void CloseGamepad(Input& input);
  std::unique_ptr<Impl> impl_;
  glm::vec2 viewportOrigin_{0.0f};
};

}  // namespace lumora
