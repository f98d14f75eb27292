#include "platform/navigation/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/nav_tile_builder.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace lumora {
namespace {

using Clk = std::chrono::steady_clock;
double MsSince(Clk::time_point t) { return std::chrono::duration<double, std::milli>(Clk::now() - t).count(); }

constexpr float SEARCH_RADIUS = 100.0f;  // destinations and buried agents
constexpr float FIRST_SEARCH_EXTENT = 2.0f;
constexpr float ARRIVAL_EPSILON = 0.05f;  // a destination on the rim is approached, not reached
constexpr float MAX_AGENT_RADIUS = 1.0f;
constexpr int QUERY_NODES = 4096;
constexpr int MAX_PATH_POLYS = 1024;
// The push away from neighbours, at its strongest for one standing next to the agent. Kept below
// the agent's own speed: a stronger push cancels a slow walker's steering towards anyone in its
// way (a visitor at 1.15 stopped dead 1.5 from another coming the other way, and both stood
// there for good).
constexpr float SEPARATION_WEIGHT = 2.0f;
constexpr float SEPARATION_SHARE_OF_SPEED = 0.5f;
// A walking agent that has not got a quarter of its walk's way in BLOCKED_SECONDS is held up:
// in a dense two-way crowd on a narrow path the steering of everyone pushes against everyone
// (and the wall), and a group can stand locked for minutes. It then slips through the others
// for MAKE_WAY_SECONDS, seeing no neighbours (they still step aside for it), on a path planned
// afresh from where it stands.
constexpr double BLOCKED_SECONDS = 2.0;
constexpr float BLOCKED_SHARE_OF_WALK = 0.25f;
constexpr double MAKE_WAY_SECONDS = 1.5;
// Agents on the cheap avoidance walk in hundreds (the visitors): their corridors skip the
// library's topology optimisation and its look ahead for a straighter line (a ray cast every
// frame for every walker: looking eight radii ahead, as they did, it changed nothing in the
// zoo's walks, the same frame for frame without it over 25 s of 300 and of 1,000 visitors);
// and they heed the neighbours and walls within five of their radii instead of eight, fewer to
// steer round.
constexpr float PATH_OPTIMIZATION_RADII = 30.0f;
constexpr float COLLISION_QUERY_RADII = 8.0f;
constexpr float CROWD_COLLISION_QUERY_RADII = 5.0f;
// A thousand agents lie scattered over the heap, and the crowd step reads each one's object,
// its game object and its transform twice a frame: each is fetched this many agents ahead, so
// the reads no longer wait on memory one after the other.
constexpr size_t FETCH_AHEAD = 8;

// The agent's own fields, its game object (whose activity the step asks) and its transform.
void FetchAgent(const NavMeshAgent* a) {
  __builtin_prefetch(a);
  __builtin_prefetch(reinterpret_cast<const char*>(a) + 64);
  __builtin_prefetch(reinterpret_cast<const char*>(a) + 128);
}
void FetchObject(const NavMeshAgent* a) {
  const GameObject* o = a->gameObject();
  __builtin_prefetch(o);
  __builtin_prefetch(&o->transform);
}

// Transform's own world pose reads and writes, with the parent's kept while its world pose
// holds: a pen animal's enclosure stands still, and inverting its matrix and working its pose out
// again for every animal every frame was a third of the crowd step's own work. The same
// operations on the same values as the transform's: the same results, bit for bit.
template <class Followed>
const Followed* FollowParent(const Transform& t, Followed& followed) {
  const Transform* parent = t.parent();
  if (!parent) return nullptr;
  const uint64_t version = parent->worldVersion();
  if (followed.parent != parent || followed.version != version) {
    followed.parent = parent;
    followed.version = version;
    followed.world = parent->localToWorldMatrix();
    followed.inverse = glm::inverse(followed.world);
    followed.rotation = parent->rotation();
    followed.inverseRotation = glm::inverse(followed.rotation);
  }
  return &followed;
}

// Transform::SetPosition, then Transform::position().
template <class Followed>
glm::vec3 PlaceAt(Transform& t, glm::vec3 world, const Followed* under) {
  if (!under) {
    t.localPosition = world;
    return t.localPosition;
  }
  t.localPosition = glm::vec3(under->inverse * glm::vec4(world, 1.0f));
  return glm::vec3(under->world * glm::vec4(t.localPosition, 1.0f));
}

// A visitor samples its velocity among the neighbours and the walls it faces; most walk alone
// on the middle of a path, where the sampling only rounds the velocity it wants to one of its
// samples. One that had neither at the last step walks the velocity it wants: a neighbour
// coming near, or a wall, is sampled round again from the next step on.
bool NothingToAvoid(const dtCrowdAgent& ag) {
  if (ag.nneis > 0) return false;
  for (int i = 0; i < ag.boundary.getSegmentCount(); ++i) {
    const float* s = ag.boundary.getSegment(i);
    if (dtTriArea2D(ag.npos, s, s + 3) >= 0.0f) return false;  // the library's own test of a wall faced
  }
  return true;
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
         a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
         a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
         a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

using TileKey = std::pair<int, int>;

struct SceneMesh {
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::map<TileKey, uint64_t> applied;  // what each tile in the mesh was built from
  bool built = false;
};

std::unique_ptr<dtNavMesh, NavMeshDeleter> NewMesh() {
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
  dtNavMeshParams p{};
  p.orig[0] = p.orig[2] = NavBuild::TILE_ORIGIN;
  p.orig[1] = 0.0f;
  p.tileWidth = p.tileHeight = NavBuild::TILE_SIZE;
  p.maxTiles = NavBuild::MAX_TILES;
  p.maxPolys = NavBuild::MAX_POLYS_PER_TILE;
  if (!mesh || dtStatusFailed(mesh->init(&p))) return nullptr;
  return mesh;
}

// What a floor source's mesh holds for the walkable mesh: its vertex positions and triangles,
// copied once per mesh version on the main thread and then shared, unchanging, with workers.
struct FloorShape {
  std::vector<glm::vec3> positions;
  std::vector<uint32_t> indices;
};

struct SourceSnapshot {
  glm::mat4 localToWorld{1.0f};
  std::shared_ptr<const FloorShape> shape;
  int area = 0;
};

struct BoxSnapshot {
  glm::mat4 localToWorld{1.0f};
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

// What the tiles are planned to hold once every job started so far is in.
using TilePlan = std::map<TileKey, uint64_t>;
using PlanFuture = std::shared_future<std::shared_ptr<const TilePlan>>;

PlanFuture ReadyPlan(TilePlan plan) {
  std::promise<std::shared_ptr<const TilePlan>> promise;
  promise.set_value(std::make_shared<const TilePlan>(std::move(plan)));
  return promise.get_future().share();
}

struct Job {
  uint64_t id = 0;
  uint64_t generation = 0;
  uint64_t applyFrame = 0;
  // Taken on the main thread: the floors with their world matrices, and the solid footprints.
  std::vector<SourceSnapshot> sources;
  std::vector<BoxSnapshot> boxes;
  // The plan of the job before this one; this job's own, once its tiles are split and hashed.
  PlanFuture previousPlan;
  std::promise<std::shared_ptr<const TilePlan>> plan;
  // Filled by the worker.
  NavGeometry geometry;
  std::vector<TileContent> build;
  std::vector<TileKey> remove;
  std::vector<BuiltTile> results;
  // The tiles the swap changed, for whoever waits on the rebuild.
  std::shared_ptr<std::vector<TileCoord>> changed;
  std::atomic<bool> done{false};
  double workerMs = 0;

  // The floors in world space, triangle for triangle as the scene holds them.
  void Gather() {
    for (const SourceSnapshot& src : sources) {
      const glm::mat4& m = src.localToWorld;
      const FloorShape& shape = *src.shape;
      auto world = [&](uint32_t i) { return glm::vec3(m * glm::vec4(shape.positions[i], 1.0f)); };
      for (size_t i = 0; i + 2 < shape.indices.size(); i += 3)
        geometry.AddTriangle(world(shape.indices[i]), world(shape.indices[i + 1]), world(shape.indices[i + 2]),
                             src.area);
    }
    for (const BoxSnapshot& box : boxes) {
      NavBox b{glm::vec3(1e30f), glm::vec3(-1e30f)};
      for (int c = 0; c < 8; ++c) {
        glm::vec3 corner = box.center + box.size * 0.5f * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
        glm::vec3 w(box.localToWorld * glm::vec4(corner, 1.0f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
      }
      geometry.obstacles.push_back(b);
    }
    sources.clear();
    boxes.clear();
  }

  // Only the tiles whose content differs from the previous plan are built; the plan is handed
  // on before the build so the next job need not wait for this one's tiles.
  void Split() {
    std::shared_ptr<const TilePlan> planned = previousPlan.get();
    previousPlan = {};
    auto next = std::make_shared<TilePlan>();
    for (TileContent& t : SplitIntoTiles(geometry)) {
      TileKey key{t.coord.x, t.coord.y};
      (*next)[key] = t.hash;
      auto it = planned->find(key);
      if (it == planned->end() || it->second != t.hash) build.push_back(std::move(t));
    }
    for (auto& [key, hash] : *planned)
      if (!next->count(key)) remove.push_back(key);
    plan.set_value(std::move(next));
  }

  void Run() {
    auto t0 = Clk::now();
    Gather();
    Split();
    results.resize(build.size());
    // A purchase touches a tile or two; a whole scene's first build spreads over a few threads.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(build.size() / 4, 1)));
    std::atomic<size_t> next{0};
    auto work = [this, &next] {
      for (size_t i; (i = next.fetch_add(1)) < build.size();) results[i] = BuildTile(geometry, build[i]);
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers) h.join();
    workerMs = MsSince(t0);
    done.store(true, std::memory_order_release);
  }
};

// One thread runs the rebuild jobs, in the order they were started, for as long as the engine
// runs: a thread started for every job cost the main thread more than the snapshot itself.
class RebuildWorker {
 public:
  ~RebuildWorker() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Push(Job& job) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
      queue_.push_back(&job);
    }
    wake_.notify_all();
  }

  void Wait(const Job& job) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return job.done.load(std::memory_order_acquire); });
  }

  // The jobs not yet begun are dropped; the one running is waited for.
  void DropAll() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    wake_.wait(lock, [&] { return running_ == nullptr; });
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || !queue_.empty(); });
      if (quit_) return;
      running_ = queue_.front();
      queue_.pop_front();
      lock.unlock();
      running_->Run();
      lock.lock();
      running_ = nullptr;
      wake_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> queue_;
  Job* running_ = nullptr;
  bool quit_ = false;
  std::thread thread_;
};

void NoteApplied(NavigationStats& stats, const Job& job, double swapMs) {
  ++stats.rebuildsApplied;
  stats.tilesBuilt += static_cast<int>(job.build.size());
  stats.lastWorkerMs = job.workerMs;
  stats.lastSwapMs = swapMs;
  stats.totalWorkerMs += job.workerMs;
  stats.totalSwapMs += swapMs;
}

}  // namespace

struct NavigationSystem::Impl {
  // The active scene's mesh.
  Scene* scene = nullptr;
  int buildIndex = -1;
  uint64_t generation = 0;
  SceneMesh current;
  PlanFuture planned = ReadyPlan({});  // what the tiles will hold once every pending job is in
  // Each floor mesh's shape as last copied, with the mesh version it was copied at.
  std::map<const Mesh*, std::pair<uint32_t, std::shared_ptr<const FloorShape>>> shapes;
  bool everRequested = false;     // a rebuild was asked for in this generation
  std::map<int, SceneMesh> kept;  // by build index, for the run

  std::deque<std::unique_ptr<Job>> jobs;
  RebuildWorker worker;
  uint64_t nextJobId = 1;

  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  int capacity = INITIAL_CROWD_CAPACITY;
  uint64_t crowdEpoch = 1;
  double clock = 0.0;                      // seconds the crowd has stepped
  std::vector<dtCrowdAgentParams> handed;  // by crowd index: what the crowd was last given
  std::map<int, int> filterIndex;          // area mask -> crowd filter slot
  float widestRadius = 0.0f;               // of every agent handed to the crowd so far
  bool filterWarned = false;

  std::vector<Ref<NavMeshSurface>> surfaces;
  std::vector<Ref<NavMeshAgent>> agents;
  std::vector<NavMeshAgent*> stepped;  // the agents of this crowd step, each looked up once

  ~Impl() { DropJobs(); }

  void DropJobs() {
    worker.DropAll();
    jobs.clear();
  }

  bool HasTiles() const { return current.mesh && current.built; }

  // ---- scenes -------------------------------------------------------------------------

  void Activate(Scene& s) {
    DetachCrowd();
    scene = &s;
    buildIndex = s.buildIndex();
    ++generation;
    everRequested = false;
    current = {};
    planned = ReadyPlan({});
    if (auto it = kept.find(buildIndex); it != kept.end()) {
      current = std::move(it->second);
      kept.erase(it);
      planned = ReadyPlan(current.applied);
      everRequested = true;  // the scene keeps the mesh it had: no rebuild until one is asked for
    } else {
      current.mesh = NewMesh();
    }
    AttachCrowd();
  }

  void Deactivate() {
    DropJobs();
    DetachCrowd();
    if (current.built) kept[buildIndex] = std::move(current);
    current = {};
    planned = ReadyPlan({});
    scene = nullptr;
  }

  // ---- crowd ----------------------------------------------------------------------------

  void DetachCrowd() {
    crowd.reset();
    query.reset();
    ++crowdEpoch;
    for (auto& a : agents)
      if (NavMeshAgent* agent = a.Get()) agent->crowdIndex_ = -1;
  }

  void AttachCrowd() {
    if (!current.mesh) return;
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(current.mesh.get(), QUERY_NODES))) {
      Log("navigation: the mesh query could not be made; agents stand still");
      query.reset();
      return;
    }
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, MAX_AGENT_RADIUS, current.mesh.get())) {
      Log("navigation: the crowd could not be made; agents stand still");
      crowd.reset();
      return;
    }
    ++crowdEpoch;
    handed.assign(static_cast<size_t>(capacity), dtCrowdAgentParams{});
    // Slot 0 is the library's default (high quality); 1-3 cheaper ones.
    const dtObstacleAvoidanceParams* base = crowd->getObstacleAvoidanceParams(0);
    struct Quality {
      int slot;
      unsigned char divs, rings, depth;
    };
    for (Quality q : {Quality{1, 5, 2, 1}, Quality{2, 5, 2, 2}, Quality{3, 7, 2, 3}}) {
      dtObstacleAvoidanceParams p = *base;
      p.velBias = 0.5f;
      p.adaptiveDivs = q.divs;
      p.adaptiveRings = q.rings;
      p.adaptiveDepth = q.depth;
      crowd->setObstacleAvoidanceParams(q.slot, &p);
    }
    for (auto [mask, slot] : filterIndex) *crowd->getEditableFilter(slot) = FilterFor(mask);
  }

  int FilterSlot(int mask) {
    if (auto it = filterIndex.find(mask); it != filterIndex.end()) return it->second;
    int slot = static_cast<int>(filterIndex.size());
    if (slot >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
      if (!filterWarned)
        Log("navigation: more than {} area masks in use; extra ones walk every area", DT_CROWD_MAX_QUERY_FILTER_TYPE);
      filterWarned = true;
      return FilterSlot(ALL_AREAS);
    }
    filterIndex[mask] = slot;
    if (crowd) *crowd->getEditableFilter(slot) = FilterFor(mask);
    return slot;
  }

  dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    widestRadius = std::max(widestRadius, a.radius);
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = a.radius * COLLISION_QUERY_RADII;
    p.pathOptimizationRange = a.radius * PATH_OPTIMIZATION_RADII;
    p.separationWeight = std::min(SEPARATION_WEIGHT, SEPARATION_SHARE_OF_SPEED * a.speed);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.obstacleAvoidanceType == ObstacleAvoidanceType::LowQualityObstacleAvoidance) {
      p.collisionQueryRange = a.radius * CROWD_COLLISION_QUERY_RADII;
      p.updateFlags &= static_cast<unsigned char>(~(DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OPTIMIZE_VIS));
    }
    switch (a.obstacleAvoidanceType) {
      case ObstacleAvoidanceType::NoObstacleAvoidance: break;
      case ObstacleAvoidanceType::LowQualityObstacleAvoidance: p.obstacleAvoidanceType = 1; break;
      case ObstacleAvoidanceType::MedQualityObstacleAvoidance: p.obstacleAvoidanceType = 2; break;
      case ObstacleAvoidanceType::GoodQualityObstacleAvoidance: p.obstacleAvoidanceType = 3; break;
      case ObstacleAvoidanceType::HighQualityObstacleAvoidance: p.obstacleAvoidanceType = 0; break;
    }
    if (a.obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance) {
      p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    } else {
      // One that steers round nobody reads its walls never and its neighbours only to be pushed
      // out of those it overlaps: looking as far as the widest body can reach finds every one
      // of those, and the walls it gathers for nothing shrink with the range. Such agents walk
      // in small places (the pen animals in their pens), where the look ahead for a straighter
      // line finds none the corridor does not take already: the pens' walks are the same, frame
      // for frame, without its ray cast.
      p.collisionQueryRange = a.radius + widestRadius;
      p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
    }
    if (a.makingWayUntil_ > clock) {
      p.collisionQueryRange = 0.0f;
      p.updateFlags &= static_cast<unsigned char>(~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION));
    }
    p.queryFilterType = static_cast<unsigned char>(FilterSlot(a.areaMask));
    return p;
  }

  // What the agent is set to, and what it has to avoid at the moment, handed to the crowd when
  // it changes.
  void Hand(const NavMeshAgent& a) {
    dtCrowdAgentParams params = ParamsOf(a);
    if (a.obstacleAvoidanceType == ObstacleAvoidanceType::LowQualityObstacleAvoidance &&
        (params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) && NothingToAvoid(*crowd->getAgent(a.crowdIndex_)))
      params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    dtCrowdAgentParams& given = handed[static_cast<size_t>(a.crowdIndex_)];
    if (!SameParams(params, given)) {
      crowd->updateAgentParameters(a.crowdIndex_, &params);
      given = params;
    }
  }

  bool InCrowd(const NavMeshAgent& a) const { return crowd && a.crowdIndex_ >= 0 && a.crowdEpoch_ == crowdEpoch; }

  void Grow() {
    capacity *= 2;
    DetachCrowd();
    AttachCrowd();
  }

  // Puts the agent on the mesh at the nearest walkable point to where it stands.
  bool Place(NavMeshAgent& a) {
    if (!crowd || !HasTiles()) return false;
    NavMeshHit hit;
    if (!Sample(a.transform().position(), hit, SEARCH_RADIUS, a.areaMask)) return false;
    dtCrowdAgentParams params = ParamsOf(a);
    int idx = crowd->addAgent(&hit.position.x, &params);
    if (idx < 0) {
      Grow();  // every other agent is back in the crowd by the next frame
      idx = crowd ? crowd->addAgent(&hit.position.x, &params) : -1;
      if (idx < 0) return false;
    }
    a.crowdIndex_ = idx;
    a.crowdEpoch_ = crowdEpoch;
    handed[static_cast<size_t>(idx)] = params;
    a.transform().SetPosition(hit.position);
    if (a.hasPath_) a.targetPending_ = true;
    a.stoppedApplied_ = false;
    return true;
  }

  void Unplace(NavMeshAgent& a) {
    if (InCrowd(a)) crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
  }

  // Held-up walks: see BLOCKED_SECONDS.
  // at: where the agent's transform stands.
  void WatchProgress(NavMeshAgent& a, glm::vec3 at) {
    const bool walking = a.hasPath_ && !a.isStopped && !a.targetPending_;
    const float way = BLOCKED_SHARE_OF_WALK * a.speed * static_cast<float>(BLOCKED_SECONDS);
    if (!walking || glm::distance(at, a.progressAnchor_) >= way) {
      a.progressAnchor_ = at;
      a.progressAt_ = clock;
      return;
    }
    if (a.makingWayUntil_ > clock || clock - a.progressAt_ < BLOCKED_SECONDS) return;
    a.makingWayUntil_ = clock + MAKE_WAY_SECONDS;
    a.progressAnchor_ = at;
    a.progressAt_ = clock;
    RequestTarget(a);
  }

  void RequestTarget(NavMeshAgent& a) {
    a.targetPending_ = false;
    NavMeshHit hit;
    dtPolyRef ref = 0;
    if (!SampleRef(a.destination_, hit, ref, SEARCH_RADIUS, a.areaMask)) {
      a.hasPath_ = false;
      return;
    }
    a.destination_ = hit.position;
    crowd->requestMoveTarget(a.crowdIndex_, ref, &hit.position.x);
  }

  // ---- queries --------------------------------------------------------------------------

  // Boxes growing from a small one: a near answer costs a few tiles, not the whole mesh, and the
  // final box is as wide as the distance found, so a nearer polygon outside the first box that
  // held one is not missed.
  bool SampleRef(glm::vec3 point, NavMeshHit& hit, dtPolyRef& ref, float maxDistance, int mask) const {
    hit = {};
    ref = 0;
    if (!query || !HasTiles() || maxDistance <= 0.0f) return false;
    dtQueryFilter filter = FilterFor(mask);
    auto nearest = [&](float extent, dtPolyRef& r, glm::vec3& p) {
      const float half[3] = {extent, extent, extent};
      r = 0;
      query->findNearestPoly(&point.x, half, &filter, &r, &p.x);
      return r != 0;
    };
    glm::vec3 p;
    float extent = std::min(FIRST_SEARCH_EXTENT, maxDistance);
    while (!nearest(extent, ref, p)) {
      if (extent >= maxDistance) return false;
      extent = std::min(extent * 2.0f, maxDistance);
    }
    float d = glm::distance(point, p);
    if (d > extent) {
      nearest(std::min(d, maxDistance), ref, p);
      if (!ref) return false;
      d = glm::distance(point, p);
    }
    if (d > maxDistance) {
      ref = 0;
      return false;
    }
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    current.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = p;
    hit.distance = d;
    hit.area = poly->getArea();
    hit.hit = true;
    return true;
  }

  bool Sample(glm::vec3 point, NavMeshHit& hit, float maxDistance, int mask) const {
    dtPolyRef ref;
    return SampleRef(point, hit, ref, maxDistance, mask);
  }

  // ---- rebuilds -------------------------------------------------------------------------

  std::shared_ptr<const FloorShape> ShapeOf(const Mesh& mesh) {
    auto& [version, shape] = shapes[&mesh];
    if (!shape || version != mesh.version) {
      auto copy = std::make_shared<FloorShape>();
      copy->positions.reserve(mesh.vertices.size());
      for (const Vertex& v : mesh.vertices) copy->positions.push_back(v.position);
      copy->indices = mesh.indices;
      shape = std::move(copy);
      version = mesh.version;
    }
    return shape;
  }

  // The surface's active sources and obstacle boxes, each list in depth-first order as the
  // scene holds them, found in one walk that allocates nothing per object.
  static void Collect(const GameObject& object, std::vector<NavMeshSource*>& sources,
                      std::vector<NavMeshObstacleBox*>& boxes) {
    // Both kinds are final, so the exact type tells, far cheaper than a cast.
    bool hasSource = false, hasBox = false;
    for (const auto& c : object.components()) {
      const std::type_info& type = typeid(*c);
      hasSource = hasSource || type == typeid(NavMeshSource);
      hasBox = hasBox || type == typeid(NavMeshObstacleBox);
    }
    // The rare objects holding one are asked again the usual way, which leaves out components
    // about to be destroyed.
    if (hasSource)
      for (NavMeshSource* src : object.GetComponents<NavMeshSource>()) sources.push_back(src);
    if (hasBox)
      for (NavMeshObstacleBox* box : object.GetComponents<NavMeshObstacleBox>()) boxes.push_back(box);
    for (const Transform* child : object.transform.children())
      if (child->gameObject()->activeSelf()) Collect(*child->gameObject(), sources, boxes);
  }

  // What the worker needs, and no more: each active floor source's world matrix and shared
  // shape, and the solid footprints as world boxes, in the scene's order.
  void Snapshot(Job& job) {
    // Nothing writes a pose meanwhile: the floors of a pad grid share their parents, and each
    // parent's world pose is checked once for the whole snapshot.
    Transform::SteadyPass steady;
    std::vector<NavMeshSurface*> active;
    for (const auto& s : surfaces) {
      NavMeshSurface* surface = s.Get();
      if (surface && surface->isActiveAndEnabled() && surface->gameObject()->scene() == scene)
        active.push_back(surface);
    }
    // One walk meets each object once; only surfaces inside one another can meet one twice.
    std::set<Object*> seen;
    auto first = [&](Object* o) { return active.size() < 2 || seen.insert(o).second; };
    std::vector<NavMeshSource*> sources;
    std::vector<NavMeshObstacleBox*> boxes;
    for (NavMeshSurface* surface : active) {
      sources.clear();
      boxes.clear();
      Collect(*surface->gameObject(), sources, boxes);
      for (NavMeshSource* src : sources) {
        if (!src->enabled() || !first(src)) continue;
        auto* renderer = src->GetComponent<MeshRenderer>();
        const Mesh* mesh = renderer ? MeshLibrary::Get(renderer->mesh) : nullptr;
        if (!mesh) continue;
        job.sources.push_back({src->transform().localToWorldMatrix(), ShapeOf(*mesh), src->area});
      }
      for (NavMeshObstacleBox* box : boxes) {
        if (!box->enabled() || !first(box)) continue;
        job.boxes.push_back({box->transform().localToWorldMatrix(), box->center, box->size});
      }
    }
  }

  // The main thread only snapshots the floors; gathering their triangles, the split into tiles,
  // the hashing and the builds all run on the job's worker. Jobs chain their plans, so each
  // builds only what differs from the one before it.
  uint64_t Start(uint64_t frame, std::shared_ptr<std::vector<TileCoord>> changed) {
    auto job = std::make_unique<Job>();
    job->id = nextJobId++;
    job->generation = generation;
    job->applyFrame = frame + HEADLESS_REBUILD_FRAMES;
    job->changed = std::move(changed);
    Snapshot(*job);
    job->previousPlan = std::move(planned);
    planned = job->plan.get_future().share();
    everRequested = true;
    worker.Push(*job);
    jobs.push_back(std::move(job));
    return jobs.back()->id;
  }

  // Swaps a finished job's tiles into the live mesh; the crowd keeps its agents and repairs
  // the paths that ran through replaced tiles.
  double Apply(Job& job) {
    auto t0 = Clk::now();
    dtNavMesh& mesh = *current.mesh;
    for (TileKey key : job.remove) {
      mesh.removeTile(mesh.getTileRefAt(key.first, key.second, 0), nullptr, nullptr);
      current.applied.erase(key);
      if (job.changed) job.changed->push_back({key.first, key.second});
    }
    for (size_t i = 0; i < job.results.size(); ++i) {
      BuiltTile& t = job.results[i];
      mesh.removeTile(mesh.getTileRefAt(t.coord.x, t.coord.y, 0), nullptr, nullptr);
      current.applied[{t.coord.x, t.coord.y}] = job.build[i].hash;
      if (job.changed) job.changed->push_back(t.coord);
      if (!t.data) continue;
      if (dtStatusSucceed(mesh.addTile(t.data.get(), t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        t.data.release();  // the mesh owns it now
      } else {
        Log("navigation: tile ({}, {}) could not be added to the walkable mesh", t.coord.x, t.coord.y);
      }
    }
    current.built = true;
    return MsSince(t0);
  }
};

// ---- NavMeshRebuild ------------------------------------------------------------------------

bool NavMeshRebuild::isDone() const {
  return !Engine::HasCurrent() || Engine::Current().navigation().IsRebuildDone(id);
}

bool NavMeshRebuild::ChangedWithin(glm::vec2 min, glm::vec2 max) const {
  if (!changedTiles) return false;
  for (TileCoord c : *changedTiles) {
    const float x0 = NavBuild::TILE_ORIGIN + static_cast<float>(c.x) * NavBuild::TILE_SIZE;
    const float z0 = NavBuild::TILE_ORIGIN + static_cast<float>(c.y) * NavBuild::TILE_SIZE;
    if (min.x <= x0 + NavBuild::TILE_SIZE && max.x >= x0 && min.y <= z0 + NavBuild::TILE_SIZE && max.y >= z0)
      return true;
  }
  return false;
}

// ---- NavigationSystem ----------------------------------------------------------------------

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {}
NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::Active() {
  return Engine::HasCurrent() ? &Engine::Current().navigation() : nullptr;
}

void NavigationSystem::AddSurface(NavMeshSurface* surface) {
  Scene* scene = surface->gameObject()->scene();
  if (impl_->scene != scene) {
    if (impl_->scene) impl_->Deactivate();
    impl_->Activate(*scene);
    if (impl_->current.built) ++stats_.meshesRestored;
  }
  impl_->surfaces.emplace_back(surface);
}

void NavigationSystem::RemoveSurface(NavMeshSurface* surface) {
  std::erase_if(impl_->surfaces, [surface](const Ref<NavMeshSurface>& r) { return !r || r.Get() == surface; });
}

NavMeshRebuild NavigationSystem::StartRebuild(NavMeshSurface& surface) {
  if (impl_->scene != surface.gameObject()->scene()) AddSurface(&surface);
  return StartJob(Time::frameCount());
}

NavMeshRebuild NavigationSystem::StartJob(uint64_t frame) {
  auto t0 = Clk::now();
  NavMeshRebuild rebuild;
  rebuild.changedTiles = std::make_shared<std::vector<TileCoord>>();
  rebuild.id = impl_->Start(frame, rebuild.changedTiles);
  stats_.lastStartMs = MsSince(t0);
  stats_.totalStartMs += stats_.lastStartMs;
  ++stats_.rebuildsStarted;
  return rebuild;
}

bool NavigationSystem::IsRebuildDone(uint64_t id) const {
  for (const auto& j : impl_->jobs)
    if (j->id == id) return false;
  return true;
}

void NavigationSystem::FinishRebuilds() {
  while (!impl_->jobs.empty()) {
    std::unique_ptr<Job> job = std::move(impl_->jobs.front());
    impl_->jobs.pop_front();
    impl_->worker.Wait(*job);
    NoteApplied(stats_, *job, impl_->Apply(*job));
  }
}

void NavigationSystem::AddAgent(NavMeshAgent* agent) {
  impl_->agents.emplace_back(agent);
  impl_->Place(*agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent* agent) {
  impl_->Unplace(*agent);
  std::erase_if(impl_->agents, [agent](const Ref<NavMeshAgent>& r) { return !r || r.Get() == agent; });
}

bool NavigationSystem::SetAgentDestination(NavMeshAgent& agent, glm::vec3 target) {
  if (impl_->HasTiles()) {
    NavMeshHit hit;
    if (!impl_->Sample(target, hit, SEARCH_RADIUS, agent.areaMask)) return false;
    target = hit.position;
  }
  // Without a mesh the target waits as given and is snapped once the agent is placed.
  agent.destination_ = target;
  agent.hasPath_ = true;
  agent.targetPending_ = true;
  agent.remaining_ = glm::distance(agent.transform().position(), target);
  return true;
}

void NavigationSystem::ResetAgentPath(NavMeshAgent& agent) {
  agent.hasPath_ = false;
  agent.targetPending_ = false;
  agent.remaining_ = std::numeric_limits<float>::infinity();
  agent.velocity_ = glm::vec3(0.0f);
  agent.corners_.clear();
  if (impl_->InCrowd(agent)) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
}

bool NavigationSystem::WarpAgent(NavMeshAgent& agent, glm::vec3 position) {
  ResetAgentPath(agent);
  impl_->Unplace(agent);
  agent.transform().SetPosition(position);
  return impl_->Place(agent);
}

int NavigationSystem::activeAgentCount() const {
  if (!impl_->crowd) return 0;
  int n = 0;
  for (int i = 0; i < impl_->crowd->getAgentCount(); ++i) n += impl_->crowd->getAgent(i)->active ? 1 : 0;
  return n;
}

int NavigationSystem::crowdCapacity() const { return impl_->capacity; }

bool NavigationSystem::HasMesh() const { return impl_->HasTiles(); }

bool NavigationSystem::SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance, int areaMask) const {
  return impl_->Sample(point, hit, maxDistance, areaMask);
}

bool NavigationSystem::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, std::vector<glm::vec3>& corners,
                                     bool& complete) const {
  corners.clear();
  complete = false;
  NavMeshHit a, b;
  dtPolyRef ra = 0, rb = 0;
  if (!impl_->SampleRef(from, a, ra, SEARCH_RADIUS, areaMask) || !impl_->SampleRef(to, b, rb, SEARCH_RADIUS, areaMask))
    return false;
  dtQueryFilter filter = FilterFor(areaMask);
  std::vector<dtPolyRef> path(MAX_PATH_POLYS);
  int count = 0;
  dtStatus status =
      impl_->query->findPath(ra, rb, &a.position.x, &b.position.x, &filter, path.data(), &count, MAX_PATH_POLYS);
  if (dtStatusFailed(status) || count == 0) return false;
  glm::vec3 end = b.position;
  if (path[static_cast<size_t>(count - 1)] != rb)  // partial: walk to the nearest reachable point
    impl_->query->closestPointOnPoly(path[static_cast<size_t>(count - 1)], &b.position.x, &end.x, nullptr);
  std::vector<float> points(MAX_PATH_POLYS * 3);
  int n = 0;
  impl_->query->findStraightPath(&a.position.x, &end.x, path.data(), count, points.data(), nullptr, nullptr, &n,
                                 MAX_PATH_POLYS);
  for (int i = 0; i < n; ++i) corners.push_back(V(&points[static_cast<size_t>(i) * 3]));
  complete = path[static_cast<size_t>(count - 1)] == rb && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  return !corners.empty();
}

void NavigationSystem::OnSceneUnloading(Scene& scene) {
  if (impl_->scene == &scene) impl_->Deactivate();
}

void NavigationSystem::OnAgents() {
  Impl& m = *impl_;
  // 1. Rebuilds: in order; a headless run swaps each in a fixed number of frames after it
  //    started, waiting for a late worker.
  const bool headless = Engine::Current().config().headless;
  const uint64_t frame = Time::frameCount();
  while (!m.jobs.empty()) {
    Job& job = *m.jobs.front();
    if (headless ? frame < job.applyFrame : !job.done.load(std::memory_order_acquire)) break;
    m.worker.Wait(job);
    NoteApplied(stats_, job, m.Apply(job));
    m.jobs.pop_front();
  }
  // 2. A scene that never had a mesh in this run and asked for none builds one anyway: a run
  //    that began in a biome would otherwise reach the zoo with no walkable ground at all.
  if (m.scene && !m.everRequested && !m.surfaces.empty()) {
    for (auto& s : m.surfaces)
      if (NavMeshSurface* surface = s.Get(); surface && surface->isActiveAndEnabled()) {
        StartJob(frame);
        break;
      }
  }
  StepCrowd(Time::deltaTime());
}

void NavigationSystem::StepCrowd(float dt) {
  Impl& m = *impl_;
  if (!m.crowd || !m.HasTiles()) return;
  std::erase_if(m.agents, [](const Ref<NavMeshAgent>& r) { return !r; });
  // No agent is made or destroyed until the step is over.
  std::vector<NavMeshAgent*>& stepped = m.stepped;
  stepped.clear();
  for (const auto& r : m.agents) stepped.push_back(r.Get());
  const size_t count = stepped.size();

  // 1. Hand the crowd what changed since the last step.
  const float widestBefore = m.widestRadius;
  for (size_t i = 0; i < count; ++i) {
    if (i + FETCH_AHEAD < count) FetchAgent(stepped[i + FETCH_AHEAD]);
    if (i + FETCH_AHEAD / 2 < count) FetchObject(stepped[i + FETCH_AHEAD / 2]);
    NavMeshAgent& a = *stepped[i];
    if (!a.isActiveAndEnabled()) continue;
    if (!m.InCrowd(a) && !m.Place(a)) continue;
    // Handed over only when they change: speed, the avoidance, a held-up walk making its way.
    m.Hand(a);
    if (a.isStopped) {
      if (!a.stoppedApplied_) {
        const float zero[3] = {0, 0, 0};
        m.crowd->requestMoveVelocity(a.crowdIndex_, zero);
        a.stoppedApplied_ = true;
      }
      continue;
    }
    if (a.stoppedApplied_) {
      a.stoppedApplied_ = false;
      if (a.hasPath_) a.targetPending_ = true;
    }
    if (a.targetPending_) m.RequestTarget(a);
  }
  // A body wider than any before joined: the ones handed their reach before it see as far.
  if (m.widestRadius != widestBefore)
    for (NavMeshAgent* a : stepped)
      if (a->isActiveAndEnabled() && m.InCrowd(*a)) m.Hand(*a);
  if (dt <= 0.0f) return;

  // 2. Step.
  m.clock += dt;
  m.crowd->update(dt, nullptr);

  // 3. Agents a change buried are put back on the mesh; transforms follow the crowd.
  for (size_t i = 0; i < count; ++i) {
    if (i + FETCH_AHEAD < count) FetchAgent(stepped[i + FETCH_AHEAD]);
    if (i + FETCH_AHEAD / 2 < count) FetchObject(stepped[i + FETCH_AHEAD / 2]);
    NavMeshAgent* a = stepped[i];
    if (!m.InCrowd(*a)) continue;
    const dtCrowdAgent* ag = m.crowd->getAgent(a->crowdIndex_);
    if (!ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) {
      glm::vec3 at = V(ag->npos);
      m.Unplace(*a);
      a->transform().SetPosition(at);
      if (!m.Place(*a)) continue;
      if (a->targetPending_) m.RequestTarget(*a);
      ag = m.crowd->getAgent(a->crowdIndex_);
    }
    glm::vec3 pos = V(ag->npos);
    a->velocity_ = V(ag->vel);
    Transform& t = a->transform();
    const auto* under = FollowParent(t, a->followed_);
    const glm::vec3 at = PlaceAt(t, pos, under);

    a->corners_.clear();
    a->corners_.push_back(pos);
    for (int c = 0; c < ag->ncorners; ++c) a->corners_.push_back(V(&ag->cornerVerts[c * 3]));
    if (a->hasPath_) {
      float left = 0.0f;
      for (size_t c = 1; c < a->corners_.size(); ++c) left += glm::distance(a->corners_[c - 1], a->corners_[c]);
      // Until the crowd's path search has finished, the corridor ends where the first quick
      // search stopped, often short of a detour: that end is no arrival, and the rest of the way
      // counts as a straight line.
      const bool planned = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
      bool endInView = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
      if (!endInView || !planned) left += glm::distance(a->corners_.back(), a->destination_);
      a->remaining_ = left;
      if (!a->targetPending_ && planned && left <= std::max(a->stoppingDistance, ARRIVAL_EPSILON)) {
        m.crowd->resetMoveTarget(a->crowdIndex_);
        a->hasPath_ = false;  // arrived: remainingDistance keeps what was left
      }
    }
    m.WatchProgress(*a, at);

    // Face the way it walks, turning at most angularSpeed.
    glm::vec2 v(a->velocity_.x, a->velocity_.z);
    if (glm::length(v) > 0.05f) {
      const glm::quat rotation = under ? under->rotation * t.localRotation : t.localRotation;
      glm::vec3 fwd = rotation * glm::vec3(0, 0, 1);  // Transform::forward()
      float yaw = std::atan2(fwd.x, fwd.z);
      float want = std::atan2(v.x, v.y);
      float diff = std::remainder(want - yaw, 2.0f * glm::pi<float>());
      float maxTurn = glm::radians(a->angularSpeed) * dt;
      yaw += std::clamp(diff, -maxTurn, maxTurn);
      const glm::quat turned = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
      t.localRotation = under ? under->inverseRotation * turned : turned;  // Transform::SetRotation
    }
  }
}

}  // namespace lumora
