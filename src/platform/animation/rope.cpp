/*
 * Simulates a chain of points and hands it to a line renderer on the same object. Each step
 * carries the points on by their last displacement plus gravity, puts attached ends back on their
 * anchors, then relaxes the segments toward equal length. An empty point list means the chain has
 * yet to be laid out.
 */
#include "platform/animation/rope.h"

#include <algorithm>

#include "platform/animation/line_renderer.h"
#include "platform/engine/game_object.h"

namespace lumora {
namespace {

// A long frame would throw the points far in one step; the rope takes it in steps this long.
constexpr float MAX_STEP = 1.0f / 30.0f;

// Leaves out untouched when there is no anchor; LayOut relies on this for its default start
// position.
bool EndPosition(const RopeAttachment& end, glm::vec3& out) {
  GameObject* anchor = end.anchor.Get();
  if (!anchor) return false;
  out = anchor->transform.TransformPoint(end.offset);
  return true;
}

}  // namespace

void Rope::Awake() {
  auto* line = GetComponent<LineRenderer>();
  if (!line) line = gameObject()->AddComponent<LineRenderer>();
  line->useWorldSpace = true;
  line->SetWidth(width);
  line_ = line;
}

float Rope::CurrentLength() const {
  float total = 0.0f;
  for (size_t i = 1; i < points_.size(); ++i) total += glm::distance(points_[i - 1], points_[i]);
  return total;
}

void Rope::LayOut() {
  int n = std::max(pointCount, 2);
  glm::vec3 a = transform().position(), b;
  EndPosition(startAttachment, a);
  float fallback = length > 0.0f ? length : 1.0f;
  if (!EndPosition(endAttachment, b)) b = a + glm::vec3(0.0f, -fallback, 0.0f);
  restLength_ = length > 0.0f ? length : glm::distance(a, b);
  points_.resize(n);
  for (int i = 0; i < n; ++i) points_[i] = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(n - 1));
  // Equal current and previous positions mean zero velocity, so the rope starts at rest.
  previous_ = points_;
}

void Rope::Pin() {
  glm::vec3 p;
  if (EndPosition(startAttachment, p)) points_.front() = p;
  if (EndPosition(endAttachment, p)) points_.back() = p;
}

void Rope::Solve() {
  size_t n = points_.size();
  float segment = restLength_ / static_cast<float>(n - 1);
  // A pinned point does not move; its neighbour takes the whole correction.
  const float startWeight = startAttachment.attached() ? 0.0f : 1.0f;
  const float endWeight = endAttachment.attached() ? 0.0f : 1.0f;
  for (int pass = 0; pass < std::max(iterations, 1); ++pass) {
    for (size_t i = 0; i + 1 < n; ++i) {
      glm::vec3 delta = points_[i + 1] - points_[i];
      float distance = glm::length(delta);
      if (distance < 1e-6f) continue;
      float wa = i == 0 ? startWeight : 1.0f;
      float wb = i + 2 == n ? endWeight : 1.0f;
      // With two points and both ends attached nothing can move, and the division below would be
      // by zero.
      if (wa + wb <= 0.0f) continue;
      // With segment 1, distance 1.5 and two free points the factor is 0.5 / 3, so each point
      // moves 0.25 toward the other.
      glm::vec3 correction = delta * ((distance - segment) / (distance * (wa + wb)));
      points_[i] += correction * wa;
      points_[i + 1] -= correction * wb;
    }
  }
}

void Rope::Animate(float deltaTime) {
  if (points_.empty()) LayOut();
  float left = std::max(deltaTime, 0.0f);
  while (left > 0.0f) {
    float dt = std::min(left, MAX_STEP);
    left -= dt;
    for (size_t i = 0; i < points_.size(); ++i) {
      glm::vec3 velocity = (points_[i] - previous_[i]) * damping;
      previous_[i] = points_[i];
      points_[i] += velocity + gravity * (dt * dt);
    }
    // Integration has just moved the attached ends too, and Solve gives them no weight, so they
    // must be back on their anchors before it runs.
    Pin();
    Solve();
    Pin();
  }
  if (LineRenderer* line = line_.Get()) line->SetPositions(points_);
}

}  // namespace lumora
