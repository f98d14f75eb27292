/*
 * Turns the shown mesh renderers into a plan of instanced batches and contact shadows, and hands
 * it to the GL backend. OnDraw creates the backend on first use, follows the window's size, reads
 * the main camera, plans the frame and draws it. Planning measures meshes through a cache keyed by
 * handle id and version, culls against the camera's frustum and reuses the instance lists of
 * earlier plans. That scratch state is mutable and shared by the const planning methods, so one
 * plan must finish before the next begins. A screenshot can be taken only after a frame has been
 * drawn.
 */
#include "platform/render/render_system.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_backend.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_file.h"

namespace lumora {

namespace {

// A renderer standing on its own footprint (a floor, a path, a flat disc) casts no shadow.
constexpr float FLAT_HEIGHT = 0.1f;
// A shadow reaches a little past the footprint, and lies a little above the ground. A tall,
// thin caster (a leg, a post) still gets a shadow that shows around its foot.
constexpr float SHADOW_SPREAD = 1.15f;
constexpr float SHADOW_PER_HEIGHT = 0.3f;
constexpr float SHADOW_LIFT = 0.02f;

Bounds WorldBounds(const Bounds& local, const glm::mat4& model) {
  // The box's centre and its extents along each world axis (|M| times the extents).
  glm::vec3 center = glm::vec3(model * glm::vec4(local.center, 1.0f));
  glm::mat3 m(model);
  glm::vec3 extents{0.0f};
  // Column m[axis] is where a local axis lands in the world. Extents (1, 1, 3) turned 90 degrees
  // about y become (3, 1, 1).
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(m[axis]) * local.extents[axis];
  return {center, extents};
}

// The six planes of a view-projection, each as (normal, distance), inside when positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& vp) {
  // glm indexes column first, so a row is gathered across four columns. A clip-space point is
  // inside when -w <= x <= w, and likewise for y and z, which gives row3 plus or minus each row.
  // The planes are not normalised; Outside needs only the sign.
  glm::vec4 row0 = glm::vec4(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
  glm::vec4 row1 = glm::vec4(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
  glm::vec4 row2 = glm::vec4(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
  glm::vec4 row3 = glm::vec4(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
  return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

// True only when the box lies wholly behind one plane. With normal (1, 0, 0), distance 5 and
// centre x = -7, extent 1 gives -7 + 5 + 1 = -1, outside, while extent 3 gives 1 and is kept. A
// box near a frustum corner can be kept though it is out of view.
bool Outside(const std::array<glm::vec4, 6>& planes, const Bounds& box) {
  for (const glm::vec4& p : planes) {
    glm::vec3 n(p);
    float reach = glm::dot(glm::abs(n), box.extents);
    if (glm::dot(n, box.center) + p.w + reach < 0.0f) return true;
  }
  return false;
}

}  // namespace

RenderSystem::RenderSystem(bool headless) : headless_(headless) { SetWindowSize(window_); }

RenderSystem::~RenderSystem() = default;

glm::ivec4 RenderSystem::GameViewport(glm::ivec2 drawablePixels) {
  // Cross-multiplying in 64 bits compares the shapes without rounding or overflow. A 1920x1080
  // window is wider than 9:16: 607.5 rounds to a width of 608, and x is (1920 - 608) / 2 = 656.
  glm::ivec2 window = glm::max(drawablePixels, glm::ivec2(1));
  if (int64_t(window.x) * 16 <= int64_t(window.y) * 9) return {0, 0, window.x, window.y};
  int width = std::max(1, static_cast<int>(std::lround(window.y * 9.0 / 16.0)));
  return {(window.x - width) / 2, 0, width, window.y};
}

void RenderSystem::SetWindowSize(glm::ivec2 drawablePixels) {
  window_ = glm::max(drawablePixels, glm::ivec2(1));
  glm::ivec4 vp = GameViewport(window_);
  Camera::SetViewportOrigin(glm::vec2(vp.x, vp.y));
  Camera::SetViewportSize(glm::vec2(vp.z, vp.w));
}

glm::ivec4 RenderSystem::viewport() const { return GameViewport(window_); }

std::vector<MeshRenderer*> RenderSystem::ShownRenderers() {
  std::vector<MeshRenderer*> shown;
  if (!Engine::HasCurrent()) return shown;
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>())
    if (r->enabled()) shown.push_back(r);
  return shown;
}

// Returns nullptr for an unknown mesh or one without indices. The pointer is into meshInfo_, which
// a later call may resize, so use it before calling again.
const RenderSystem::MeshInfo* RenderSystem::Info(MeshHandle handle) const {
  const Mesh* mesh = MeshLibrary::Get(handle);
  if (!mesh || mesh->indices.empty()) return nullptr;
  if (meshInfo_.size() <= handle.id) meshInfo_.resize(handle.id + 1);
  MeshInfo& info = meshInfo_[handle.id];
  // Edits to a mesh that leave its version alone are not noticed here.
  if (!info.known || info.version != mesh->version) {
    // The mesh's own bounds may be stale in a mesh rebuilt every frame; measure it.
    glm::vec3 lo = mesh->vertices.empty() ? glm::vec3(0.0f) : mesh->vertices.front().position, hi = lo;
    info.transparent = false;
    for (const Vertex& v : mesh->vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      info.transparent = info.transparent || v.color.a < 0.999f;
    }
    info.bounds = Bounds::FromMinMax(lo, hi);
    info.version = mesh->version;
    info.known = true;
  }
  return &info;
}

FramePlan RenderSystem::PlanFrame(const std::vector<MeshRenderer*>& renderers, const glm::mat4* viewProjection) const {
  FramePlan plan;
  PlanFrameInto(plan, renderers, viewProjection);
  return plan;
}

void RenderSystem::PlanFrameInto(FramePlan& plan, const std::vector<MeshRenderer*>& renderers,
                                 const glm::mat4* viewProjection) const {
  // Clearing a list keeps its capacity, and moving it to the spares saves it from the
  // batches.clear() below.
  for (DrawBatch& batch : plan.batches) {
    batch.instances.clear();
    spareInstances_.push_back(std::move(batch.instances));
  }
  plan.batches.clear();
  plan.shadows.clear();
  seeThrough_.clear();
  // A new stamp makes every slot of earlier plans stale without clearing batchSlots_. Stamps start
  // at 1, so a fresh slot's 0 never matches.
  const uint64_t stamp = ++plans_;
  std::array<glm::vec4, 6> planes{};
  if (viewProjection) planes = FrustumPlanes(*viewProjection);

  for (const MeshRenderer* r : renderers) {
    const MeshInfo* info = Info(r->mesh);
    if (!info) continue;
    glm::mat4 model = r->transform().localToWorldMatrix();
    Bounds world = WorldBounds(info->bounds, model);
    glm::vec4 tint = r->materials.empty() ? glm::vec4(1.0f) : r->materials.front().color;
    if (tint.a <= 0.0f) continue;

    if (r->castShadow && world.size().y >= FLAT_HEIGHT) {
      // A post 2 high with half-width 0.1 gets max(0.115, 0.6) = 0.6.
      float radius =
          std::max(std::max(world.extents.x, world.extents.z) * SHADOW_SPREAD, world.size().y * SHADOW_PER_HEIGHT);
      ContactShadow shadow{{world.center.x, world.min().y + SHADOW_LIFT, world.center.z}, radius};
      // The shadow is tested on its own flat box, before the caster is culled, because it can be
      // in view when the caster is not.
      if (radius > 0.0f && !(viewProjection && Outside(planes, Bounds{shadow.center, glm::vec3(radius, 0.0f, radius)})))
        plan.shadows.push_back(shadow);
    }
    if (viewProjection && Outside(planes, world)) continue;

    bool seeThrough = info->transparent || tint.a < 0.999f;
    // Mesh 3 uses key 6 when opaque and 7 when see-through, so differently tinted instances of one
    // mesh can land in two batches.
    size_t key = size_t(r->mesh.id) * 2 + (seeThrough ? 1u : 0u);
    if (batchSlots_.size() <= key) batchSlots_.resize(key + 1);
    BatchSlot& slot = batchSlots_[key];
    std::vector<DrawBatch>& list = seeThrough ? seeThrough_ : plan.batches;
    if (slot.plan != stamp) {
      // The index is taken before the push, so it names the batch about to be added. An index
      // stays right when the list grows, where a pointer might not.
      slot = {stamp, list.size()};
      std::vector<DrawInstance> instances;
      if (!spareInstances_.empty()) {
        instances = std::move(spareInstances_.back());
        spareInstances_.pop_back();
      }
      list.push_back(DrawBatch{r->mesh, seeThrough, std::move(instances)});
    }
    list[slot.index].instances.push_back(DrawInstance{model, tint});
  }
  for (DrawBatch& batch : seeThrough_) plan.batches.push_back(std::move(batch));
}

void RenderSystem::PlanViewInto(FramePlan& plan, const glm::mat4& viewProjection) const {
  // Drawing writes no pose: each transform's world pose is checked once for the whole frame,
  // not again for every renderer below it.
  Transform::SteadyPass steady;
  PlanFrameInto(plan, ShownRenderers(), &viewProjection);
}

void RenderSystem::OnDraw() {
  if (headless_) return;
  if (!backend_ && !backendFailed_) {
    std::string error;
    backend_ = Backend::Create(error);
    if (!backend_) {
      // Remembered so that a failed start is logged once and not tried again each frame.
      backendFailed_ = true;
      LogLine(fmt::format("render: the world cannot be drawn: {}", error));
    }
  }
  if (!backend_) return;

  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
    glm::ivec2 drawable{0};
    SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    // A zero size is ignored and the last one kept. This runs before the view is filled, so the
    // window, the viewport and the Camera's viewport agree.
    if (drawable.x > 0 && drawable.y > 0 && drawable != window_) SetWindowSize(drawable);
  }

  FrameView view;
  view.window = window_;
  view.viewport = viewport();
  view.background = skyColor;
  if (Camera* camera = Camera::main()) {
    view.hasCamera = true;
    view.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    view.cameraPosition = camera->transform().position();
    view.farClip = camera->farClipPlane;
    view.background = camera->backgroundColor;
    PlanViewInto(framePlan_, view.viewProjection);
  } else {
    // Planning an empty list clears the last frame's batches and shadows, leaving the background
    // to draw.
    PlanFrameInto(framePlan_, {}, nullptr);
  }
  backend_->Draw(*this, view, framePlan_, stats_);
  drawn_ = true;
}

bool RenderSystem::WriteScreenshot(const std::string& path, std::string& error) const {
  if (headless_) {
    error = "a headless run draws nothing to take a picture of";
    return false;
  }
  if (!backend_ || !drawn_) {
    error = "no frame has been drawn yet";
    return false;
  }
  std::vector<unsigned char> rgb;
  if (!backend_->ReadPixels(window_, rgb, error)) return false;
  return WritePngFile(path, window_.x, window_.y, rgb, error);
}

}  // namespace lumora
