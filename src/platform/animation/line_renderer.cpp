/*
 * Keeps a list of points and turns it into a ribbon mesh when something visible has changed. Edits
 * to the points set a dirty flag, while the public fields are compared each animation step with
 * the snapshot taken at the last build. Rebuild refreshes both and passes the strip through the
 * shared effect mesh.
 */
#include "platform/animation/line_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace lumora {

void LineRenderer::SetPositions(std::span<const glm::vec3> points) {
  positions_.assign(points.begin(), points.end());
  dirty_ = true;
}

void LineRenderer::SetPosition(size_t index, glm::vec3 point) {
  // New slots in a gap take the same point: with 2 points held, setting index 4 fills 2, 3 and 4.
  if (index >= positions_.size()) positions_.resize(index + 1, point);
  positions_[index] = point;
  dirty_ = true;
}

void LineRenderer::SetPositionCount(size_t count) {
  positions_.resize(count, positions_.empty() ? glm::vec3(0.0f) : positions_.back());
  dirty_ = true;
}

void LineRenderer::OnDestroy() { mesh_.Release(*this); }

void LineRenderer::OnEnable() {
  AnimatedComponent::OnEnable();
  // Only a renderer that OnDisable switched off is switched on again, so one disabled elsewhere
  // stays off.
  if (auto* r = GetComponent<MeshRenderer>(); r && hidRenderer_) r->SetEnabled(true);
  hidRenderer_ = false;
}

void LineRenderer::OnDisable() {
  // Only a disabled component hides its strip; a hidden object hides it anyway.
  if (enabled()) return;
  if (auto* r = GetComponent<MeshRenderer>()) {
    r->SetEnabled(false);
    hidRenderer_ = true;
  }
}

LineRenderer::Look LineRenderer::CurrentLook() const {
  // Points in the object's own space get an identity pose, so moving the object causes no rebuild.
  return {useWorldSpace ? transform().localToWorldMatrix() : glm::mat4(1.0f),
          startWidth,
          endWidth,
          startColor,
          endColor,
          normal};
}

void LineRenderer::Animate(float) {
  if (dirty_ || !(CurrentLook() == built_)) Rebuild();
}

void LineRenderer::Rebuild() {
  dirty_ = false;
  built_ = CurrentLook();
  Mesh& mesh = mesh_.Begin("Line");
  size_t n = positions_.size();
  // With fewer than two points the mesh is still begun and ended, which clears the old strip.
  if (n >= 2) {
    std::vector<float> widths;
    std::vector<glm::vec4> colors;
    for (size_t i = 0; i < n; ++i) {
      float f = static_cast<float>(i) / static_cast<float>(n - 1);
      widths.push_back(glm::mix(startWidth, endWidth, f));
      colors.push_back(glm::mix(startColor, endColor, f));
    }
    glm::vec3 facing = glm::dot(normal, normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    AppendRibbon(mesh, positions_, widths, colors, facing, glm::inverse(built_.pose));
  }
  mesh_.End(*this);
}

}  // namespace lumora
