#pragma once
// For GL tests: one hidden window with an OpenGL 3.3 core context on SDL's offscreen driver
// (Mesa's llvmpipe), and colour helpers for reading pixels back.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <glm/glm.hpp>
#include <ostream>
#include <string>

#include "support/headless_fixture.h"

namespace lumora::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Sum() const { return r + g + b; }
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb ToRgb(glm::vec4 c) {
  return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct GlContext {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  // Empty on success, else what went wrong.
  std::string Open(int width, int height, const char* title) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return SDL_GetError();
    context = SDL_GL_CreateContext(window);
    if (!context) return SDL_GetError();
    return {};
  }
  void Close() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_Quit();
  }
};

// A headless fixture that also holds a GL context for the whole suite, current on its window.
class GlFixture : public HeadlessFixture {
 protected:
  static constexpr int WIDTH = 540, HEIGHT = 960;
  static void SetUpTestSuite() {
    std::string error = gl.Open(WIDTH, HEIGHT, "gl test");
    ASSERT_TRUE(error.empty()) << error;
    window = gl.window;
    context = gl.context;
  }
  static void TearDownTestSuite() {
    gl.Close();
    window = nullptr;
    context = nullptr;
  }
  void SetUp() override { ASSERT_NE(context, nullptr) << "no GL context"; }

  static inline GlContext gl;
  static inline SDL_Window* window = nullptr;
  static inline SDL_GLContext context = nullptr;
};

}  // namespace lumora::test
