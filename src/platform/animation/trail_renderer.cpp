/*
 * Keeps a list of points dropped along the object's path and turns it into a strip mesh. Animate
 * ages, removes and adds points, then Rebuild takes the list from Ribbon, with the object's
 * current position in front, and derives width and colour from age. Enabling starts from an empty
 * list.
 */
#include "platform/animation/trail_renderer.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace lumora {

void TrailRenderer::OnDestroy() { mesh_.Release(*this); }

void TrailRenderer::OnEnable() {
  AnimatedComponent::OnEnable();
  Clear();
  // Only a renderer that this component switched off is switched on again; one disabled elsewhere
  // is left as it is.
  if (auto* r = GetComponent<MeshRenderer>(); r && hidRenderer_) r->SetEnabled(true);
  hidRenderer_ = false;
}

void TrailRenderer::OnDisable() {
  // Only a disabled component hides its strip; a hidden object hides it anyway.
  if (enabled()) return;
  if (auto* r = GetComponent<MeshRenderer>()) {
    r->SetEnabled(false);
    hidRenderer_ = true;
  }
}

void TrailRenderer::Clear() {
  points_.clear();
  if (mesh_.handle()) Rebuild();
}

std::vector<TrailRenderer::Point> TrailRenderer::Ribbon() const {
  std::vector<Point> out;
  if (points_.empty()) return out;
  glm::vec3 head = transform().position();
  out.push_back({head, 0.0f});
  // The newest point is skipped when the object still stands on it, so the strip gets no
  // zero-length first segment.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it)
    if (it != points_.rbegin() || it->position != head) out.push_back(*it);
  return out;
}

std::vector<glm::vec3> TrailRenderer::GetPositions() const {
  std::vector<glm::vec3> out;
  for (const Point& p : Ribbon()) out.push_back(p.position);
  return out;
}

size_t TrailRenderer::positionCount() const { return GetPositions().size(); }

void TrailRenderer::Animate(float deltaTime) {
  for (Point& p : points_) p.age += deltaTime;
  std::erase_if(points_, [&](const Point& p) { return p.age >= time; });
  glm::vec3 here = transform().position();
  if (emitting) {
    float min2 = minVertexDistance * minVertexDistance;
    if (points_.empty() || glm::dot(here - points_.back().position, here - points_.back().position) >= min2)
      points_.push_back({here, 0.0f});
  }
  // Needed even when not emitting: the head follows the object and the remaining points keep
  // ageing.
  Rebuild();
}

void TrailRenderer::Rebuild() {
  Mesh& mesh = mesh_.Begin("Trail");
  std::vector<Point> ribbon = Ribbon();
  if (ribbon.size() >= 2) {
    std::vector<glm::vec3> world;
    std::vector<float> widths;
    std::vector<glm::vec4> colors;
    for (const Point& p : ribbon) {
      // With time 0.5, a point aged 0.25 gives f = 0.5, so the default widths 0.4 and 0 blend to
      // 0.2.
      float f = time > 0.0f ? std::clamp(p.age / time, 0.0f, 1.0f) : 1.0f;
      world.push_back(p.position);
      widths.push_back(glm::mix(startWidth, endWidth, f));
      colors.push_back(glm::mix(startColor, endColor, f));
    }
    // The points are in world space; the inverse matrix leads from there into the object's own
    // space.
    AppendRibbon(mesh, world, widths, colors, normal, glm::inverse(transform().localToWorldMatrix()));
  }
  mesh_.End(*this);
}

}  // namespace lumora
