#include "platform/app/window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <optional>

#include "platform/input/input.h"

namespace lumora {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

std::optional<Key> KeyOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  if (code == SDL_SCANCODE_ESCAPE) return Key::Escape;
  if (code == SDL_SCANCODE_SPACE) return Key::Space;
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("cannot open a window ({}); run with --headless to play without one", SDL_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
  if (epoxy_gl_version() < 33) {
    error = fmt::format("OpenGL {}.{} found, 3.3 core needed; run with --headless to play without one",
                        epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);  // the loop paces itself; vsync under Xvfb would only stall
  return std::unique_ptr<Window>(new Window(std::move(impl)));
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
          case SDL_WINDOWEVENT_MINIMIZED: input.QueueFocus(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: input.QueueFocus(true); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (auto key = KeyOf(e.key.keysym.scancode)) input.QueueKey(*key, e.type == SDL_KEYDOWN);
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

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

double Window::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Sleep(double seconds) const {
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace lumora
