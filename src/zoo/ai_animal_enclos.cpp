#include "zoo/ai_animal_enclos.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace lumora {
namespace {

constexpr float PI = 3.14159265f;

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The corners of the convex hull of `points`, anticlockwise.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<glm::vec2> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
    hull[k++] = points[i - 1];
  }
  hull.resize(k - 1);
  return hull;
}

}  // namespace

void AIAnimalEnclos::Awake() {
  navMeshAgent = GetComponent<NavMeshAgent>();
  animator = GetComponentInChildren<Animator>(true);
  lastMoveTime = static_cast<float>(Time::time());
  DrawDelay();
}

void AIAnimalEnclos::DrawDelay() {
  delayBetweenMoves = Random::Range(MIN_DELAY_BETWEEN_MOVES, MAX_DELAY_BETWEEN_MOVES);
}

void AIAnimalEnclos::Update() {
  if (animator && navMeshAgent) animator->SetFloat("Speed", std::min(1.0f, glm::length(navMeshAgent->velocity())));
  float now = static_cast<float>(Time::time());
  if (now <= lastMoveTime + delayBetweenMoves) return;
  if (navMeshAgent) navMeshAgent->SetDestination(RandomDestination());
  lastMoveTime = now;
  DrawDelay();
}

// After the crowd has moved it: an animal whose body is beyond the fence, however it got
// there, is put back where it fits facing the way it does, and walks on to where it was going.
void AIAnimalEnclos::LateUpdate() {
  if (!KeptToPen()) return;
  const glm::vec3 at = ToPen(transform().position());
  glm::vec2 lo, hi;
  FeetRoom(PenYaw(), lo, hi);
  const glm::vec2 feet(at.x, at.z), kept = glm::clamp(feet, lo, hi);
  if (glm::distance(feet, kept) <= PEN_SLACK) return;
  const glm::vec3 back = FromPen({kept.x, at.y, kept.y});
  if (!navMeshAgent) {
    transform().SetPosition(back);
    return;
  }
  const bool walking = navMeshAgent->hasPath();
  const glm::vec3 going = navMeshAgent->destination();
  // Off the mesh (the pen's walkable ground not built yet) it waits where it was put.
  if (!navMeshAgent->Warp(back)) transform().SetPosition(back);
  if (walking) navMeshAgent->SetDestination(going);
}

glm::vec3 AIAnimalEnclos::RandomDestination() const {
  glm::vec3 here = transform().position();
  if (KeptToPen()) {
    const glm::vec3 from = ToPen(here);
    for (int i = 0; i < PEN_DESTINATION_TRIES; ++i) {
      const glm::vec2 to(Random::Range(penMin.x, penMax.x), Random::Range(penMin.y, penMax.y));
      const glm::vec2 way = to - glm::vec2(from.x, from.z);
      if (glm::length(way) < 0.1f) continue;
      // Facing the way it walks, both ends of a straight walk in the room keep the body in
      // all along: the room for one heading is a rectangle.
      glm::vec2 lo, hi;
      FeetRoom(std::atan2(way.x, way.y), lo, hi);
      auto inside = [&](glm::vec2 p) {
        return p.x >= lo.x - PEN_SLACK && p.x <= hi.x + PEN_SLACK && p.y >= lo.y - PEN_SLACK && p.y <= hi.y + PEN_SLACK;
      };
      if (!inside(to) || !inside({from.x, from.z})) continue;
      NavMeshHit hit;
      if (!NavMesh::SamplePosition(FromPen({to.x, from.y, to.y}), hit, PEN_SAMPLE_DISTANCE, ALL_AREAS)) continue;
      const glm::vec3 end = ToPen(hit.position);
      if (!inside({end.x, end.z})) continue;
      // Nothing in the way (the feeder): a walk round it would turn the body towards the fence.
      std::vector<glm::vec3> corners;
      bool complete = false;
      if (!NavMesh::CalculatePath(here, hit.position, ALL_AREAS, corners, complete) || !complete || corners.size() > 2)
        continue;
      return hit.position;
    }
    return here;
  }
  // Uniform over the disc: the radius goes with the square root of the draw.
  float angle = Random::Range(0.0f, 2.0f * PI);
  float radius = WANDER_MAX_RANGE * std::sqrt(Random::Value());
  glm::vec3 target = here + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
  NavMeshHit hit;
  if (NavMesh::SamplePosition(target, hit, SAMPLE_DISTANCE, ALL_AREAS)) return hit.position;
  return here;
}

void AIAnimalEnclos::FeetRoom(float yaw, glm::vec2& lo, glm::vec2& hi) const {
  // The body's reach from its feet along the pen's sides, turned by yaw as the transform turns
  // +z: x' = x cos + z sin, z' = z cos - x sin.
  const float c = std::cos(yaw), s = std::sin(yaw);
  glm::vec2 reachLo(0.0f), reachHi(0.0f);
  for (glm::vec2 p : bodyOutline) {
    const glm::vec2 turned(p.x * c + p.y * s, p.y * c - p.x * s);
    reachLo = glm::min(reachLo, turned);
    reachHi = glm::max(reachHi, turned);
  }
  lo = penMin - reachLo + glm::vec2(bodyMargin);
  hi = penMax - reachHi - glm::vec2(bodyMargin);
  for (int axis = 0; axis < 2; ++axis)
    if (lo[axis] > hi[axis]) lo[axis] = hi[axis] = (lo[axis] + hi[axis]) * 0.5f;
}

std::vector<glm::vec2> AIAnimalEnclos::BodyOutline(GameObject& animal) {
  const glm::mat4 toAnimal = glm::inverse(animal.transform.localToWorldMatrix());
  std::vector<glm::vec2> points;
  for (MeshRenderer* r : animal.GetComponentsInChildren<MeshRenderer>(true)) {
    const Mesh* mesh = MeshLibrary::Get(r->mesh);
    if (!mesh) continue;
    const glm::mat4 m = toAnimal * r->gameObject()->transform.localToWorldMatrix();
    for (const auto& v : mesh->vertices) {
      const glm::vec3 p(m * glm::vec4(v.position, 1.0f));
      points.emplace_back(p.x, p.z);
    }
  }
  return Hull(std::move(points));
}

glm::vec3 AIAnimalEnclos::ToPen(glm::vec3 world) const {
  const Transform* pen = transform().parent();
  return pen ? pen->InverseTransformPoint(world) : world;
}

glm::vec3 AIAnimalEnclos::FromPen(glm::vec3 local) const {
  const Transform* pen = transform().parent();
  return pen ? pen->TransformPoint(local) : local;
}

float AIAnimalEnclos::PenYaw() const {
  const Transform* pen = transform().parent();
  const glm::vec3 forward = pen ? glm::inverse(pen->rotation()) * transform().forward() : transform().forward();
  return std::atan2(forward.x, forward.z);
}

}  // namespace lumora
