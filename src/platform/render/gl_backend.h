#pragma once
// The GL side of the world renderer, private to this folder. GL headers stay in the .cpp.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_system.h"

namespace lumora {

// What the camera sees this frame.
struct FrameView {
  glm::ivec2 window{0};
  glm::ivec4 viewport{0};
  bool hasCamera = false;
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  float farClip = 400.0f;
  glm::vec4 background{0.0f};
};

struct RenderSystem::Backend {
  // Needs a current OpenGL 3.3 context; nullptr and a message otherwise.
  static std::unique_ptr<Backend> Create(std::string& error);
  ~Backend();

  void Draw(const RenderSystem& look, const FrameView& view, const FramePlan& plan, RenderStats& stats);
  // The window's back buffer, rows from the top down, RGB.
  bool ReadPixels(glm::ivec2 size, std::vector<unsigned char>& rgb, std::string& error) const;

  struct Gl;
  std::unique_ptr<Gl> gl;
};

}  // namespace lumora
