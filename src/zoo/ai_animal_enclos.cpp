#include "zoo/ai_animal_enclos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/job_pool.h"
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

bool Before(glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// The corners of the convex hull of `points`, sorted by Before without repeats, anticlockwise,
// into `hull` (its room kept from one call to the next).
void SortedHull(const std::vector<glm::vec2>& points, std::vector<glm::vec2>& hull) {
  hull.clear();
  if (points.size() < 3) {
    hull = points;
    return;
  }
  hull.reserve(points.size() * 2);
  for (size_t i = 0; i < points.size(); ++i) {
    while (hull.size() >= 2 && Cross(hull[hull.size() - 2], hull.back(), points[i]) <= 0.0f) hull.pop_back();
    hull.push_back(points[i]);
  }
  for (size_t i = points.size() - 1, lower = hull.size() + 1; i > 0; --i) {
    while (hull.size() >= lower && Cross(hull[hull.size() - 2], hull.back(), points[i - 1]) <= 0.0f) hull.pop_back();
    hull.push_back(points[i - 1]);
  }
  hull.pop_back();
}

void SortOnce(std::vector<glm::vec2>& points) {
  std::sort(points.begin(), points.end(), Before);
  points.erase(std::unique(points.begin(), points.end()), points.end());
}

// The part at a clip's path ("Body/Head/Trunk") below root.
Transform* PartAt(const Transform& root, const std::string& path) {
  const Transform* at = &root;
  size_t from = 0;
  while (at && from <= path.size()) {
    const size_t to = std::min(path.find('/', from), path.size());
    if (to > from) at = at->Find(std::string_view(path).substr(from, to - from));
    from = to + 1;
  }
  return const_cast<Transform*>(at);
}

// A flat-shaded mesh repeats each corner for every face it touches. The corners of a mesh, each
// once (by their bits), kept while the mesh is not changed: the reach of a posed body over its
// corners is its reach over all its vertices. Worked out on the main thread only.
const std::vector<glm::vec3>& DistinctCorners(MeshHandle handle, const Mesh& mesh) {
  struct Kept {
    uint32_t version = 0;
    const Vertex* data = nullptr;
    size_t count = 0;
    std::vector<glm::vec3> corners;
  };
  static std::unordered_map<uint32_t, Kept> kept;
  Kept& k = kept[handle.id];
  if (k.data == mesh.vertices.data() && k.count == mesh.vertices.size() && k.version == mesh.version && k.data)
    return k.corners;
  k.version = mesh.version;
  k.data = mesh.vertices.data();
  k.count = mesh.vertices.size();
  std::vector<std::array<uint32_t, 3>> bits;
  bits.reserve(mesh.vertices.size());
  for (const Vertex& v : mesh.vertices) {
    std::array<uint32_t, 3> b;
    std::memcpy(b.data(), &v.position, sizeof b);
    bits.push_back(b);
  }
  std::sort(bits.begin(), bits.end());
  bits.erase(std::unique(bits.begin(), bits.end()), bits.end());
  k.corners.resize(bits.size());
  for (size_t i = 0; i < bits.size(); ++i) std::memcpy(&k.corners[i], bits[i].data(), sizeof(glm::vec3));
  return k.corners;
}

// Whether the walk from `from` to `to` on the walkable mesh is a straight line.
bool Straight(glm::vec3 from, glm::vec3 to) {
  std::vector<glm::vec3> corners;
  bool complete = false;
  return NavMesh::CalculatePath(from, to, ALL_AREAS, corners, complete) && complete && corners.size() <= 2;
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
  if (animator && navMeshAgent)
    animator->SetFloat("Speed", navMeshAgent->enabled() ? std::min(1.0f, glm::length(navMeshAgent->velocity())) : 0.0f);
  float now = static_cast<float>(Time::time());
  if (now <= lastMoveTime + delayBetweenMoves) return;
  if (navMeshAgent) navMeshAgent->SetDestination(RandomDestination());
  lastMoveTime = now;
  DrawDelay();
}

// Placed at a spawn a pen mate already stands on (the pen draws its spawns at random), it is
// given a spot of its own rather than standing in the other's body until its first walk.
void AIAnimalEnclos::OnEnable() {
  if (KeptToPen() && !waiting_) {
    const glm::vec3 at = ToPen(transform().position());
    for (glm::vec2 mate : MateSpots())
      if (glm::distance(mate, glm::vec2(at.x, at.z)) < PEN_MATE_ROOM) {
        glm::vec2 lo, hi;
        FeetRoom(PenYaw(), lo, hi);
        waitSpot_ = SpotOfItsOwn(lo, hi);
        waiting_ = true;
        break;
      }
  }
  KeepInPen();
}

void AIAnimalEnclos::LateUpdate() { KeepInPen(); }

// After the crowd has moved it, and as soon as it is placed: an animal whose body is beyond the
// fence, however it got there, is put back where it fits facing the way it does, and walks on to
// where it was going. Where the pen's walkable ground is not built yet (a pen just bought), the
// crowd would put it on the walkway outside: it stands still in its place until the ground is
// there.
void AIAnimalEnclos::KeepInPen() {
  if (!KeptToPen()) return;
  const glm::vec3 at = ToPen(transform().position());
  glm::vec2 lo, hi;
  const bool fits = FeetRoom(PenYaw(), lo, hi);
  const glm::vec2 feet(at.x, at.z);
  glm::vec2 kept = glm::clamp(feet, lo, hi);
  NavMeshAgent* agent = navMeshAgent.Get();
  const bool placed = !agent || agent->enabled();
  if (glm::distance(feet, kept) <= PEN_SLACK && placed && !waiting_) return;
  // Pen mates all put on the walkway would all be brought back to its nearest point of the pen,
  // one on another, where hardly a straight walk is free: each waits at a spot of its own.
  if (waiting_) {
    kept = waitSpot_;
  } else if (glm::distance(feet, kept) > PEN_STRAY) {
    kept = waitSpot_ = SpotOfItsOwn(lo, hi);
    waiting_ = true;
  }
  // Beyond the room of all its poses, it is judged by its pose of the moment, which swings
  // less: a body that still fits is left to walk on, as is one too long for the pen's depth
  // facing this way (the elephant turning round) once it is in the middle.
  if (!waiting_ && (placed || !fits)) {
    PosedRoom(lo, hi);
    kept = glm::clamp(feet, lo, hi);
    if (glm::distance(feet, kept) <= PEN_SLACK && placed) return;
  }
  const glm::vec3 back = FromPen({kept.x, penFloor, kept.y});
  if (!agent) {
    transform().SetPosition(back);
    return;
  }
  const bool walking = agent->hasPath();
  const glm::vec3 going = agent->destination();
  // Placed on the mesh, it must still be in its room. The nearest point of the room may be in
  // the hole the feeder makes in the mesh: then the nearest the room offers round it, in rings.
  auto inRoom = [&](glm::vec2 p) {
    return glm::all(glm::lessThanEqual(glm::abs(glm::clamp(p, lo, hi) - p), glm::vec2(PEN_SLACK)));
  };
  for (int ring = 0; ring <= PEN_SEARCH_RINGS; ++ring)
    for (int k = 0; k < (ring == 0 ? 1 : 8); ++k) {
      const float angle = static_cast<float>(k) * PI * 0.25f;
      const glm::vec2 tried = glm::clamp(
          kept + PEN_GROUND_REACH * static_cast<float>(ring) * glm::vec2(std::cos(angle), std::sin(angle)), lo, hi);
      NavMeshHit hit;
      if (!NavMesh::SamplePosition(FromPen({tried.x, penFloor, tried.y}), hit, PEN_GROUND_REACH, agent->areaMask))
        continue;
      const glm::vec3 on = ToPen(hit.position);
      if (glm::distance(glm::vec2(on.x, on.z), tried) > PEN_GROUND_REACH || !inRoom({on.x, on.z})) continue;
      if (agent->enabled()) {
        agent->Warp(hit.position);
      } else {
        transform().SetPosition(hit.position);
        agent->SetEnabled(true);  // placed where it stands, on the mesh
      }
      waiting_ = false;
      if (walking) agent->SetDestination(going);
      return;
    }
  if (agent->enabled()) agent->SetEnabled(false);
  transform().SetPosition(back);
  if (walking) agent->SetDestination(going);
}

glm::vec3 AIAnimalEnclos::RandomDestination() const {
  glm::vec3 here = transform().position();
  if (KeptToPen()) {
    const glm::vec3 from = ToPen(here);
    const std::vector<glm::vec2> mates = MateSpots();
    std::optional<glm::vec3> middle, detour;
    {
      const glm::vec2 m = (penMin + penMax) * 0.5f;
      NavMeshHit hit;
      if (NavMesh::SamplePosition(FromPen({m.x, from.y, m.y}), hit, PEN_GROUND_REACH, ALL_AREAS)) middle = hit.position;
    }
    for (int i = 0; i < PEN_DESTINATION_TRIES; ++i) {
      // A way to face, and a spot where the body fits facing it; kept when the walk there
      // faces near enough that way for both ends to be in the room of the walk's own heading.
      glm::vec2 lo, hi;
      FeetRoom(Random::Range(-PI, PI), lo, hi);
      const glm::vec2 to(Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y));
      const glm::vec2 way = to - glm::vec2(from.x, from.z);
      if (glm::length(way) < PEN_SHORTEST_WALK) continue;
      // Not onto a pen mate's spot while other draws are left.
      if (i < PEN_DESTINATION_TRIES / 2 &&
          std::any_of(mates.begin(), mates.end(), [&](glm::vec2 m) { return glm::distance(m, to) < PEN_MATE_ROOM; }))
        continue;
      // Facing the way it walks, a straight walk ending in the room keeps the body in all along
      // once it has turned that way (the room for one heading is a rectangle); one turning
      // round near the fence is put back as it turns.
      FeetRoom(std::atan2(way.x, way.y), lo, hi);
      auto inside = [&](glm::vec2 p) {
        return p.x >= lo.x - PEN_SLACK && p.x <= hi.x + PEN_SLACK && p.y >= lo.y - PEN_SLACK && p.y <= hi.y + PEN_SLACK;
      };
      if (!inside(to)) continue;
      NavMeshHit hit;
      if (!NavMesh::SamplePosition(FromPen({to.x, from.y, to.y}), hit, PEN_SAMPLE_DISTANCE, ALL_AREAS)) continue;
      const glm::vec3 end = ToPen(hit.position);
      if (!inside({end.x, end.z})) continue;
      // Nothing in the way (the feeder): a walk round it would turn the body towards the fence.
      std::vector<glm::vec3> corners;
      bool complete = false;
      if (!NavMesh::CalculatePath(here, hit.position, ALL_AREAS, corners, complete) || !complete) continue;
      if (corners.size() > 2) {
        if (!detour) detour = hit.position;
        continue;
      }
      // Nor an end it could leave only round the feeder (the slot between it and the fence):
      // from there it must see the middle of the pen.
      if (middle && !Straight(hit.position, *middle)) continue;
      return hit.position;
    }
    // Standing where no straight walk is free (shouldered into that slot), it walks out round
    // the feeder; should its body swing out on the way, it is put back as it goes.
    return detour.value_or(here);
  }
  // Uniform over the disc: the radius goes with the square root of the draw.
  float angle = Random::Range(0.0f, 2.0f * PI);
  float radius = WANDER_MAX_RANGE * std::sqrt(Random::Value());
  glm::vec3 target = here + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
  NavMeshHit hit;
  if (NavMesh::SamplePosition(target, hit, SAMPLE_DISTANCE, ALL_AREAS)) return hit.position;
  return here;
}

bool AIAnimalEnclos::FeetRoom(float yaw, glm::vec2& lo, glm::vec2& hi) const {
  // The body's reach from its feet along the pen's sides, turned by yaw as the transform turns
  // +z: x' = x cos + z sin, z' = z cos - x sin.
  const float c = std::cos(yaw), s = std::sin(yaw);
  glm::vec2 reachLo(0.0f), reachHi(0.0f);
  for (glm::vec2 p : bodyOutline) {
    const glm::vec2 turned(p.x * c + p.y * s, p.y * c - p.x * s);
    reachLo = glm::min(reachLo, turned);
    reachHi = glm::max(reachHi, turned);
  }
  return RoomFor(reachLo - glm::vec2(bodyMargin), reachHi + glm::vec2(bodyMargin), lo, hi);
}

bool AIAnimalEnclos::RoomFor(glm::vec2 reachLo, glm::vec2 reachHi, glm::vec2& lo, glm::vec2& hi) const {
  lo = penMin - reachLo;
  hi = penMax - reachHi;
  bool fits = true;
  for (int axis = 0; axis < 2; ++axis)
    if (lo[axis] > hi[axis]) {
      lo[axis] = hi[axis] = (lo[axis] + hi[axis]) * 0.5f;
      fits = false;
    }
  return fits;
}

// The reach of the body as it is posed now, from its feet, along the pen's sides.
bool AIAnimalEnclos::PosedRoom(glm::vec2& lo, glm::vec2& hi) const {
  const Transform* pen = transform().parent();
  const glm::mat4 toPen = pen ? glm::inverse(pen->localToWorldMatrix()) : glm::mat4(1.0f);
  const glm::vec3 feet = ToPen(transform().position());
  glm::vec2 reachLo(0.0f), reachHi(0.0f);
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>()) {
    const Mesh* mesh = MeshLibrary::Get(r->mesh);
    if (!mesh) continue;
    const glm::mat4 m = toPen * r->gameObject()->transform.localToWorldMatrix();
    for (const glm::vec3& corner : DistinctCorners(r->mesh, *mesh)) {
      const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f)) - feet;
      reachLo = glm::min(reachLo, glm::vec2(p.x, p.z));
      reachHi = glm::max(reachHi, glm::vec2(p.x, p.z));
    }
  }
  return RoomFor(reachLo - glm::vec2(PEN_SLACK), reachHi + glm::vec2(PEN_SLACK), lo, hi);
}

std::vector<glm::vec2> AIAnimalEnclos::BodyOutline(GameObject& animal) {
  const glm::mat4 toAnimal = glm::inverse(animal.transform.localToWorldMatrix());
  // A flat-shaded mesh repeats each corner for every face it touches: each part's corners are
  // taken once, over the job pool (each part into its own slot).
  std::vector<Transform*> parts;
  std::vector<const Mesh*> meshes;
  for (MeshRenderer* r : animal.GetComponentsInChildren<MeshRenderer>(true)) {
    const Mesh* mesh = MeshLibrary::Get(r->mesh);
    if (!mesh) continue;
    parts.push_back(&r->gameObject()->transform);
    meshes.push_back(mesh);
  }
  std::vector<std::vector<glm::vec3>> corners(parts.size());
  auto cornersOf = [&](size_t begin, size_t end) {
    for (size_t p = begin; p < end; ++p) {
      std::vector<glm::vec3>& own = corners[p];
      own.reserve(meshes[p]->vertices.size());
      for (const auto& v : meshes[p]->vertices) own.push_back(v.position);
      std::sort(own.begin(), own.end(), [](const glm::vec3& a, const glm::vec3& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
      });
      own.erase(std::unique(own.begin(), own.end()), own.end());
    }
  };
  JobPool* jobs = Engine::HasCurrent() ? &Engine::Current().jobs() : nullptr;
  if (jobs)
    jobs->ParallelFor(parts.size(), 1, cornersOf);
  else
    cornersOf(0, parts.size());
  // Each pose's place of every part, read here in the order the parts are posed: the rest, then
  // through the clips a pen animal plays (standing and strolling), so that a swinging tail or
  // trunk stays in too; each part is given back its rest after.
  std::vector<glm::mat4> poses;
  auto take = [&] {
    for (Transform* part : parts) poses.push_back(toAnimal * part->localToWorldMatrix());
  };
  take();
  if (const Animator* animator = animal.GetComponentInChildren<Animator>(true)) {
    const Transform& root = animator->gameObject()->transform;
    for (const char* name : {"Idle", "Walk"}) {
      const AnimationClip* clip = animator->FindClip(name);
      if (!clip) continue;
      std::vector<std::pair<Transform*, const AnimationTrack*>> tracked;
      for (const AnimationTrack& track : clip->tracks)
        if (Transform* part = PartAt(root, track.path)) tracked.emplace_back(part, &track);
      for (int i = 0; i < OUTLINE_POSES; ++i) {
        const float t = clip->length * static_cast<float>(i) / static_cast<float>(OUTLINE_POSES);
        std::vector<std::pair<glm::vec3, glm::quat>> rest;
        for (auto [part, track] : tracked) {
          rest.emplace_back(part->localPosition, part->localRotation);
          const glm::vec3 v = track->Sample(t);
          if (track->property == TrackProperty::LocalPosition) part->localPosition = v;
          if (track->property == TrackProperty::LocalRotation) part->localRotation = EulerDegreesToQuat(v);
        }
        take();
        for (size_t k = tracked.size(); k-- > 0;) {
          tracked[k].first->localPosition = rest[k].first;
          tracked[k].first->localRotation = rest[k].second;
        }
      }
    }
  }
  // Each pose's points, sorted, over the job pool (each pose into its own slot); then each
  // pose in turn is merged into the hull so far and the hull taken again, the same points in the
  // same order as sorting them together.
  const size_t count = parts.empty() ? 0 : poses.size() / parts.size();
  std::vector<std::vector<glm::vec2>> posed(count);
  auto place = [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      std::vector<glm::vec2>& points = posed[k];
      for (size_t p = 0; p < parts.size(); ++p) {
        const glm::mat4& m = poses[k * parts.size() + p];
        for (const glm::vec3& c : corners[p]) {
          const glm::vec3 at(m * glm::vec4(c, 1.0f));
          points.emplace_back(at.x, at.z);
        }
      }
      SortOnce(points);
    }
  };
  if (jobs)
    jobs->ParallelFor(count, 1, place);
  else
    place(0, count);
  std::vector<glm::vec2> points, merged, hull;
  for (size_t k = 0; k < count; ++k) {
    std::sort(points.begin(), points.end(), Before);
    const std::vector<glm::vec2>& pose = posed[k];
    merged.resize(points.size() + pose.size());
    merged.erase(std::unique(merged.begin(), std::merge(points.begin(), points.end(), pose.begin(), pose.end(),
                                                        merged.begin(), Before)),
                 merged.end());
    SortedHull(merged, hull);
    points.swap(hull);
  }
  return points;
}

// Where each pen mate stands, or will: the spot it waits for, the end of its walk, its feet.
std::vector<glm::vec2> AIAnimalEnclos::MateSpots() const {
  std::vector<glm::vec2> spots;
  const Transform* pen = transform().parent();
  if (!pen) return spots;
  for (Transform* child : pen->children()) {
    const auto* mate = child->gameObject()->GetComponent<AIAnimalEnclos>();
    if (!mate || mate == this || !mate->KeptToPen()) continue;
    glm::vec3 at = child->localPosition;
    if (mate->waiting_) {
      at = {mate->waitSpot_.x, 0.0f, mate->waitSpot_.y};
    } else if (const NavMeshAgent* agent = mate->navMeshAgent.Get(); agent && agent->enabled() && agent->hasPath()) {
      at = ToPen(agent->destination());
    }
    spots.emplace_back(at.x, at.z);
  }
  return spots;
}

glm::vec2 AIAnimalEnclos::SpotOfItsOwn(glm::vec2 lo, glm::vec2 hi) const {
  const std::vector<glm::vec2> mates = MateSpots();
  glm::vec2 best = (lo + hi) * 0.5f;
  float bestGap = -1.0f;
  for (int i = 0; i < PEN_DESTINATION_TRIES; ++i) {
    const glm::vec2 spot(Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y));
    float gap = 1e9f;
    for (glm::vec2 mate : mates) gap = std::min(gap, glm::distance(spot, mate));
    if (gap > bestGap) {
      best = spot;
      bestGap = gap;
    }
  }
  return best;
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
