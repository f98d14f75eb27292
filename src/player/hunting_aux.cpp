/*
 * Shows the path of a throw as a line recomputed each frame from the start object to this one, and
 * ties a rope between two given anchors.
 */
#include "player/hunting_aux.h"

#include <cmath>

#include "platform/animation/line_renderer.h"
#include "platform/animation/rope.h"
#include "platform/engine/game_object.h"

namespace lumora {

// Height is measured from the start point and ignores the target's: with a reach of 10, the
// halfway point rises sin(45°) × 10 × 0.5, about 3.5. The fraction stops one step short of 1, so
// the target itself is not among the points.
std::vector<glm::vec3> ThrowPreview::ArcPoints(glm::vec3 from, glm::vec3 to, int segments) {
  std::vector<glm::vec3> points;
  if (segments <= 0) return points;
  float reach = glm::distance(from, to);
  points.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(segments);
    glm::vec3 p = from + (to - from) * f;
    p.y = from.y + std::sin(glm::radians(90.0f - 90.0f * f)) * reach * f;
    points.push_back(p);
  }
  return points;
}

const std::vector<glm::vec3>& ThrowPreview::GetPositions() const {
  // Static, so the returned reference stays valid when there is no line.
  static const std::vector<glm::vec3> none;
  LineRenderer* line = line_.Get();
  return line ? line->GetPositions() : none;
}

void ThrowPreview::Awake() {
  auto* line = GetComponent<LineRenderer>();
  if (!line) line = gameObject()->AddComponent<LineRenderer>();
  line->useWorldSpace = true;
  line_ = line;
}

void ThrowPreview::Update() {
  LineRenderer* line = line_.Get();
  if (!line) return;
  GameObject* from = start.Get();
  bool show = active && from;
  if (line->enabled() != show) line->SetEnabled(show);
  if (!show) return;
  line->SetPositions(ArcPoints(from->transform.position(), transform().position(), lineSegment));
}

void RopeInitializer::Initialize(GameObject* startAnchor, GameObject* endAnchor) {
  Rope* target = rope.Get();
  if (!target) target = GetComponent<Rope>();
  if (!target) return;
  target->startAttachment.Attach(startAnchor);
  target->endAttachment.Attach(endAnchor);
  // Must follow both attachments, since it uses the new ends.
  target->Reset();  // laid out afresh between its new ends
}

}  // namespace lumora
