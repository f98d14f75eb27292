#pragma once
// The world's renderer: one sun and ambient light, soft round contact shadows, a sky colour, a
// turquoise sea, repeated meshes drawn instanced. Headless it keeps every renderer's state and
// draws nothing. Windowed it draws into the current GL context, keeping the world in a
// portrait viewport (9:16) with sea beyond when the window is not portrait. It never swaps
// buffers: the interface draws after it, then the app takes a screenshot (if asked) and swaps.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/mesh.h"

namespace lumora {

class MeshRenderer;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int triangles = 0;
};

// One frame's work before it reaches GL: renderers that share a mesh become one instanced
// batch, each instance with its own model matrix and tint (its first material's colour).
struct DrawInstance {
  glm::mat4 model{1.0f};
  glm::vec4 tint{1.0f};
};
struct DrawBatch {
  MeshHandle mesh;
  bool transparent = false;  // drawn blended, after every opaque batch
  std::vector<DrawInstance> instances;
};
// A soft dark disc lying at center (the bottom of the renderer's world bounds).
struct ContactShadow {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};
struct FramePlan {
  std::vector<DrawBatch> batches;  // opaque first, each group in the order first met
  std::vector<ContactShadow> shadows;
};

class RenderSystem : public EngineSystem {
 public:
  // headless: no GL calls at all.
  explicit RenderSystem(bool headless);
  ~RenderSystem() override;

  // The drawable size of the window in pixels; the game viewport is derived from it.
  void SetWindowSize(glm::ivec2 drawablePixels);
  glm::ivec4 viewport() const;  // x, y, w, h in drawable pixels
  // The whole window, or a centred 9:16 column of its full height when it is wider than that.
  static glm::ivec4 GameViewport(glm::ivec2 drawablePixels);

  // The way the sunlight travels: from above, behind and to the right of a camera facing +z,
  // so the faces the player sees are lit.
  glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.5f, -1.0f, 0.6f));
  glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
  glm::vec3 ambientColor{0.55f, 0.6f, 0.7f};
  glm::vec4 seaColor{0.12f, 0.72f, 0.78f, 1.0f};
  glm::vec3 groundBounce{0.62f, 0.52f, 0.38f};           // ambient from below, warm
  float sunIntensity = 0.62f, ambientIntensity = 0.75f;  // how much each light adds
  glm::vec4 skyColor{0.53f, 0.81f, 0.95f, 1.0f};         // the clear colour when there is no main camera
  float shallowRadius = 62.0f;                           // the sea is lighter out to here from the origin
  float fogStart = 140.0f, fogEnd = 420.0f;              // into the camera's background colour
  float shadowStrength = 0.45f;                          // darkening at a contact shadow's centre

  // The mesh renderers drawn this frame: active and enabled, in the active scene and in the
  // scene of objects that survive loads.
  static std::vector<MeshRenderer*> ShownRenderers();
  // Batches and shadows for these renderers; with a view-projection, what lies wholly outside
  // it is left out.
  FramePlan PlanFrame(const std::vector<MeshRenderer*>& renderers, const glm::mat4* viewProjection = nullptr) const;
  // The same plan written into one that already holds a frame's: its instance lists are kept
  // for the next plan with their room, so a frame plans without growing them again.
  void PlanFrameInto(FramePlan& plan, const std::vector<MeshRenderer*>& renderers,
                     const glm::mat4* viewProjection = nullptr) const;

  // What a frame through this view-projection draws, as OnDraw plans it: the shown renderers,
  // culled and batched into the plan of a frame before.
  void PlanViewInto(FramePlan& plan, const glm::mat4& viewProjection) const;

  void OnDraw() override;
  const RenderStats& lastFrameStats() const { return stats_; }

  // The last drawn frame as a PNG, written whole or not at all (WritePngFile); false (and a
  // message) when nothing was drawn or it could not be written.
  bool WriteScreenshot(const std::string& path, std::string& error) const;

  struct Backend;

 private:
  struct MeshInfo {
    uint32_t version = 0;
    bool known = false;
    bool transparent = false;  // a vertex colour is see-through
    Bounds bounds;
  };
  // Read from the mesh data itself, again whenever the mesh's version moves on.
  const MeshInfo* Info(MeshHandle handle) const;

  bool headless_;
  glm::ivec2 window_{540, 960};
  RenderStats stats_;
  std::unique_ptr<Backend> backend_;
  bool backendFailed_ = false;
  bool drawn_ = false;
  mutable std::vector<MeshInfo> meshInfo_;  // by handle id
  // Planning's own room, kept between frames: the batch each mesh (opaque or see-through) has
  // in the plan being made, stamped by plan; instance lists waiting to be used again; the
  // see-through batches until they join the end of the plan; the plan OnDraw draws.
  struct BatchSlot {
    uint64_t plan = 0;
    size_t index = 0;
  };
  mutable std::vector<BatchSlot> batchSlots_;  // by mesh id * 2 + see-through
  mutable uint64_t plans_ = 0;
  mutable std::vector<std::vector<DrawInstance>> spareInstances_;
  mutable std::vector<DrawBatch> seeThrough_;
  FramePlan framePlan_;
};

}  // namespace lumora
