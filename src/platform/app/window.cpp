/*
 * Wraps an SDL window and its GL context, and translates SDL events into calls on Input. Create
 * sets up the video subsystem, window and context in that order, and Impl's destructor undoes
 * whatever part was reached. PollEvents drains SDL's queue: pointer positions go through ToScreen,
 * and pad events are matched against the one open pad. Impl holds the windowed place, which
 * place() and ToggleFullScreen rely on while the window is full screen. The free functions turn a
 * place into stored text and back, and refuse one that no longer fits a display.
 */
#include "platform/app/window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/store/stored_settings.h"

namespace lumora {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // One pad drives the keeper: the first plugged in; another takes over when it goes.
  SDL_GameController* pad = nullptr;
  // -1 matches no real pad, so pad events are ignored while none is open.
  SDL_JoystickID padId = -1;
  bool padsOpen = false;
  glm::vec2 stick{0.0f};
  std::vector<Key> padHeld;  // the keys the pad's buttons hold down, let go at an unplug
  // The windowed place, kept while full screen so the window comes back where it was.
  WindowPlace windowed;
  // Indexed by CursorShape and made on first use by ShowCursor.
  SDL_Cursor* cursors[3] = {};
  CursorShape shown = CursorShape::Arrow;
  // Runs for a half-built window too, hence the null tests. The context goes before its window,
  // and the video subsystem last.
  ~Impl() {
    for (SDL_Cursor* c : cursors)
      if (c) SDL_FreeCursor(c);
    if (pad) SDL_GameControllerClose(pad);
    if (padsOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

std::optional<Key> KeyOf(SDL_Scancode code) {
  // Scancodes name positions on the keyboard, not letters of the layout. The offset carries over,
  // C being A + 2, so Key must list A to Z in a row.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  switch (code) {
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_F11: return Key::F11;
    default: return std::nullopt;
  }
}

std::optional<Key> PadKeyOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Space;   // confirms
    case SDL_CONTROLLER_BUTTON_B: return Key::Escape;  // closes
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}

// Sint16 reaches -32768, which divides to just below -1; the clamp brings it back.
float Axis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

std::string FormatWindowPlace(const WindowPlace& place) {
  return fmt::format("{} {} {} {}", place.x, place.y, place.width, place.height);
}

std::optional<WindowPlace> ParseWindowPlace(std::string_view text) {
  WindowPlace p;
  std::string s(text);
  int used = 0;
  // %n stores how many characters were read and is not counted in the result. "120 40 540 960"
  // uses all 14; with "px" after it, used is still 14 but the size 16, so the text is refused.
  if (std::sscanf(s.c_str(), "%d %d %d %d%n", &p.x, &p.y, &p.width, &p.height, &used) != 4 ||
      static_cast<size_t>(used) != s.size())
    return std::nullopt;
  // Only the size is limited: x and y may be negative, as on a display left of the main one.
  if (p.width < MIN_WINDOW_SIDE || p.height < MIN_WINDOW_SIDE || p.width > MAX_WINDOW_SIDE ||
      p.height > MAX_WINDOW_SIDE)
    return std::nullopt;
  return p;
}

bool FitsADisplay(const WindowPlace& place, const std::vector<WindowPlace>& displays) {
  auto inside = [&place](const WindowPlace& d) {
    // Summed in 64 bits so stored values near the int limit cannot overflow. On a 1920x1080
    // display at 0 0, "120 40 540 960" ends at 660 and 1000 and fits; with y 200 it ends at 1160
    // and does not.
    return place.x >= d.x && place.y >= d.y && int64_t{place.x} + place.width <= int64_t{d.x} + d.width &&
           int64_t{place.y} + place.height <= int64_t{d.y} + d.height;
  };
  // A window across two displays lies whole on neither, and an empty list fits nothing.
  return std::any_of(displays.begin(), displays.end(), inside);
}

std::optional<WindowPlace> RememberedWindowPlace(const StoredSettings& settings,
                                                 const std::vector<WindowPlace>& displays) {
  // Nothing stored is no fault, so it is not logged.
  if (!settings.HasKey(WINDOW_PLACE_KEY)) return std::nullopt;
  auto place = ParseWindowPlace(settings.GetString(WINDOW_PLACE_KEY));
  if (!place || !FitsADisplay(*place, displays)) {
    LogOnce("window.place", "the remembered window place does not fit a display; the window opens at its default");
    return std::nullopt;
  }
  return place;
}

void RememberWindowPlace(StoredSettings& settings, const WindowPlace& place) {
  settings.SetString(WINDOW_PLACE_KEY, FormatWindowPlace(place));
}

std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("cannot open a window ({}); run with --headless to play without one", SDL_GetError());
    return nullptr;
  }
  // Made only after the video subsystem is up, because ~Impl shuts that down; each later return of
  // nullptr cleans up through it.
  auto impl = std::make_unique<Impl>();
  // A pad is a bonus: without the game-controller interface the game plays by mouse and keys.
  impl->padsOpen = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = config.width, height = config.height;
  if (config.remembered) {
    std::vector<WindowPlace> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r;
      // A display whose bounds cannot be read is left out, so a window remembered on it opens at
      // the default place.
      if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    if (auto place = RememberedWindowPlace(*config.remembered, displays)) {
      x = place->x;
      y = place->y;
      width = place->width;
      height = place->height;
    }
  }
  // SDL reads these when it creates the window and context, so they come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl->window = SDL_CreateWindow(config.title.c_str(), x, y, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    error = fmt::format("cannot open a window ({}); run with --headless to play without one", SDL_GetError());
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = fmt::format("cannot get an OpenGL 3.3 core context ({}); run with --headless to play without one",
                        SDL_GetError());
    return nullptr;
  }
  // epoxy needs a current context, which SDL_GL_CreateContext has just made. The version is ten
  // times the major plus the minor: 33 is 3.3.
  if (epoxy_gl_version() < 33) {
    error = fmt::format("OpenGL {}.{} found, 3.3 core needed; run with --headless to play without one",
                        epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);  // the loop paces itself; vsync under Xvfb would only stall
  auto made = std::unique_ptr<Window>(new Window(std::move(impl)));
  // Reads the place back as SDL reports it, in numbers instead of SDL_WINDOWPOS_CENTERED.
  made->impl_->windowed = made->place();
  return made;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

glm::vec2 Window::ToScreen(float windowX, float windowY) const {
  // SDL: window points, origin top left, y down. The game: drawable pixels, origin bottom
  // left, y up, relative to the viewport.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  glm::ivec2 drawable = drawableSize();
  // For a 540x960 window with a 1080x1920 drawable both factors are 2: the point (100, 200)
  // becomes (200, 1520) before the viewport origin is taken off. The max keeps a zero-sized window
  // from dividing by zero.
  float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(ww, 1));
  float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(wh, 1));
  glm::vec2 pixels{windowX * sx, static_cast<float>(drawable.y) - windowY * sy};
  return pixels - viewportOrigin_;
}

void Window::PollEvents(Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: input.QueueQuit(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            input.QueueFocus(false);
            // SDL sends a pad nothing while the window is in the background: a pushed stick
            // would walk on unseen, so it is let go (its next move brings it back).
            impl_->stick = glm::vec2(0.0f);
            input.QueueStick(impl_->stick);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: input.QueueFocus(true); break;
          case SDL_WINDOWEVENT_MOVED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!fullScreen()) impl_->windowed = place();
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (auto key = KeyOf(e.key.keysym.scancode)) input.QueueKey(*key, e.type == SDL_KEYDOWN);
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullScreen();
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // SDL announces pads already plugged in at start this way too, so Create opens none.
        if (!impl_->pad) OpenGamepad(e.cdevice.which);  // a device index
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (impl_->pad && e.cdevice.which == impl_->padId) {  // an instance id
          CloseGamepad(input);
          // Tries the remaining devices until one opens; OpenGamepad leaves pad null when it
          // fails.
          for (int i = 0; i < SDL_NumJoysticks() && !impl_->pad; ++i)
            if (SDL_IsGameController(i)) OpenGamepad(i);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which != impl_->padId) break;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
          impl_->stick.x = Axis(e.caxis.value);
        } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          impl_->stick.y = -Axis(e.caxis.value);  // SDL's stick points down; the game's screen up
        } else {
          break;
        }
        // An event carries one axis, so the other keeps its last value and both are sent.
        input.QueueStick(impl_->stick);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.which != impl_->padId) break;
        if (auto key = PadKeyOf(e.cbutton.button)) {
          bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
          input.QueueKey(*key, down);
          // Erasing before adding keeps a key in the list at most once, so CloseGamepad releases
          // it once.
          std::erase(impl_->padHeld, *key);
          if (down) impl_->padHeld.push_back(*key);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.QueuePointer(e.type == SDL_MOUSEBUTTONDOWN,
                           ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.QueuePointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(impl_->window, &ww, &wh);
        // Finger positions run from 0 to 1 across the window: 0.5 of 540 points is 270.
        glm::vec2 at = ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        if (e.type == SDL_FINGERMOTION) {
          input.QueuePointerMove(at);
        } else {
          input.QueuePointer(e.type == SDL_FINGERDOWN, at);
        }
        break;
      }
      default: break;
    }
  }
}

void Window::OpenGamepad(int deviceIndex) {
  if (!impl_->padsOpen) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  impl_->pad = pad;
  // Later pad events carry this instance id, not the device index, which shifts as devices come
  // and go.
  impl_->padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  impl_->stick = glm::vec2(0.0f);
}

void Window::CloseGamepad(Input& input) {
  SDL_GameControllerClose(impl_->pad);
  impl_->pad = nullptr;
  impl_->padId = -1;
  impl_->stick = glm::vec2(0.0f);
  // Whatever the pad held is let go: the keeper stops at once, no key stays down.
  input.QueueStickUnplugged();
  for (Key key : impl_->padHeld) input.QueueKey(key, false);
  impl_->padHeld.clear();
}

void Window::ToggleFullScreen() {
  if (fullScreen()) {
    SDL_SetWindowFullscreen(impl_->window, 0);
    const WindowPlace& p = impl_->windowed;
    SDL_SetWindowSize(impl_->window, p.width, p.height);
    SDL_SetWindowPosition(impl_->window, p.x, p.y);
    return;
  }
  // Taken before the switch: once full screen, place() only returns this stored value.
  impl_->windowed = place();
  // The desktop's own resolution: no mode change; the renderer keeps the portrait view
  // centred between bars in whatever shape the screen has.
  SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullScreen() const {
  // The desktop flag is made of two bits, one shared with SDL_WINDOW_FULLSCREEN, so the whole mask
  // is compared.
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowPlace Window::place() const {
  if (fullScreen()) return impl_->windowed;
  WindowPlace p;
  SDL_GetWindowPosition(impl_->window, &p.x, &p.y);
  SDL_GetWindowSize(impl_->window, &p.width, &p.height);
  return p;
}

void Window::ShowCursor(CursorShape shape) {
  if (shape == impl_->shown) return;
  // Recorded even if the cursor cannot be made, so a missing one is not tried again on each call;
  // the previous cursor stays.
  impl_->shown = shape;
  // In the order of CursorShape's values; a new shape needs an entry here and room in cursors.
  static constexpr SDL_SystemCursor SYSTEM[] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND,
                                                SDL_SYSTEM_CURSOR_SIZEALL};
  auto i = static_cast<size_t>(shape);
  if (!impl_->cursors[i]) impl_->cursors[i] = SDL_CreateSystemCursor(SYSTEM[i]);
  if (impl_->cursors[i]) SDL_SetCursor(impl_->cursors[i]);
}

void Window::Flush() { glFlush(); }

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

double Window::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Sleep(double seconds) const {
  // The cast drops the part below a millisecond: 0.0169 s sleeps 16 ms.
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace lumora
