#pragma once
// The world's renderer: one sun and ambient light, soft round contact shadows, a sky colour, a
// turquoise sea, repeated meshes drawn instanced. Headless it keeps every renderer's state and
// draws nothing. Windowed it draws into the current GL context, keeping the world in a
// portrait viewport (9:16) with sea beyond when the window is not portrait.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace lumora {

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int triangles = 0;
};

class RenderSystem : public EngineSystem {
 public:
  // headless: no GL calls at all.
  explicit RenderSystem(bool headless);
  ~RenderSystem() override;

  // The drawable size of the window in pixels; the game viewport is derived from it.
  void SetWindowSize(glm::ivec2 drawablePixels);
  glm::ivec4 viewport() const;  // x, y, w, h in drawable pixels

  glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, -0.3f));
  glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
  glm::vec3 ambientColor{0.55f, 0.6f, 0.7f};
  glm::vec4 seaColor{0.12f, 0.72f, 0.78f, 1.0f};

  void OnDraw() override;
  const RenderStats& lastFrameStats() const { return stats_; }

  // The last drawn frame as a PNG; false (and a message) when nothing was drawn or it failed.
  bool WriteScreenshot(const std::string& path, std::string& error) const;

  struct Backend;

 private:
  bool headless_;
  glm::ivec2 window_{540, 960};
  RenderStats stats_;
  std::unique_ptr<Backend> backend_;
};

}  // namespace lumora
