#include "platform/physics/physics_system.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iterator>

#include "platform/engine/game_object.h"

namespace lumora {

// The collision object lives inside the collider's body; the world only points at it, so a
// body leaves the world before it dies. The triangles outlive the mesh shape that reads them.
struct Collider::Body {
  btCollisionObject object;
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btCollisionShape> shape;
  ShapeKey key{};
  glm::vec3 scale{1.0f};
  int layer = 0;
  bool trigger = false;
  bool isStatic = false;
  bool built = false;
  bool enabled = false;  // the collider is enabled; in the world when it also has a shape
  bool inWorld = false;
  uint32_t matrixVersion = 0;
  // The collider's transform's world version at its last sync: its pose is the one synced
  // while the version holds.
  uint64_t restWorld = 0;
};

namespace {

constexpr float MAX_RAY_DISTANCE = 1.0e5f;

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

Collider* ColliderOf(const btCollisionObject* object) {
  return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}
Collider* ColliderOf(const btBroadphaseProxy* proxy) {
  return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

int LayerOf(const GameObject* object) {
  return object->layer >= 0 && object->layer < Layer::Count ? object->layer : Layer::Default;
}

// Overlap pairs are only kept where one side is a trigger: without dynamics nothing else needs
// them, so solid scenery and crowds of walkers cost the broadphase no pairs.
bool TriggerPairAllowed(const Collider& a, const Collider& b) {
  const Collider::Body* ba = a.body();
  const Collider::Body* bb = b.body();
  if (!ba || !bb || (!ba->trigger && !bb->trigger)) return false;
  if (a.gameObject() == b.gameObject()) return false;
  if (LayerMeetsTriggersOnly(ba->layer) && !bb->trigger) return false;
  if (LayerMeetsTriggersOnly(bb->layer) && !ba->trigger) return false;
  return LayersMeet(ba->layer, bb->layer);
}

// Static colliders are in the static filter group, which their mask leaves out: Bullet's own
// group rule, kept here since this callback replaces it.
struct TriggerPairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    Collider* a = ColliderOf(p0);
    Collider* b = ColliderOf(p1);
    return a && b && TriggerPairAllowed(*a, *b);
  }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Collider* c = ColliderOf(proxy);
    if (!c || !c->body() || (c->body()->trigger && !hitTriggers)) return false;
    return (static_cast<unsigned>(layerMask) >> c->body()->layer) & 1u;
  }
  int layerMask;
  bool hitTriggers;
};

// What stops a moving capsule: solid colliders on its mask and its layer's row of the matrix,
// never triggers, walkers or its own colliders.
struct BlockingFilter {
  int ownLayer;
  int layerMask;
  const GameObject* self;

  bool Blocks(const btBroadphaseProxy* proxy) const {
    Collider* c = ColliderOf(proxy);
    if (!c || !c->body()) return false;
    const Collider::Body& b = *c->body();
    if (b.trigger || !((static_cast<unsigned>(layerMask) >> b.layer) & 1u)) return false;
    if (!LayersMeet(ownLayer, b.layer) || LayerMeetsTriggersOnly(ownLayer) || LayerMeetsTriggersOnly(b.layer))
      return false;
    return !(self && c->gameObject()->transform.IsChildOf(&self->transform));
  }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, BlockingFilter blocking)
      : ClosestConvexResultCallback(from, to), direction(to - from), filter(blocking) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Blocks(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A surface the capsule moves along or away from does not stop it (it may start touching).
    if (normal.dot(direction) >= -1e-6f * direction.length()) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  btVector3 direction;
  BlockingFilter filter;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject* probeObject, BlockingFilter blocking)
      : probe(probeObject), filter(blocking) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Blocks(proxy); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float depth = -cp.getDistance();
    if (depth <= deepest) return 0;
    // The normal points from the second object towards the first.
    btVector3 out = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    if (out.length2() < 1e-12f) return 0;
    deepest = depth;
    normal = out.normalized();
    return 0;
  }

  const btCollisionObject* probe;
  BlockingFilter filter;
  float deepest = 0.0f;
  btVector3 normal{0, 1, 0};
};

btTransform WorldTransformOf(const Collider& collider, glm::vec3 center, glm::vec3 scale) {
  const Transform& t = collider.gameObject()->transform;
  glm::quat q = t.rotation();
  glm::vec3 origin = t.position() + q * (center * scale);
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(origin));
}

enum DispatchKind { EXIT, ENTER, STAY };

}  // namespace

// ---- the world ------------------------------------------------------------------------------

struct PhysicsSystem::World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  TriggerPairFilter filter;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  World() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bodies that move are synced (their boxes too) at every step and kept active; static ones
    // are left asleep, so the step does not recompute their boxes and the broadphase settles
    // them in its tree of fixed leaves.
    world.setForceUpdateAllAabbs(false);
  }
};

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<World>()) {}

// A collider that outlives the world keeps its body until it goes, out of any world.
PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : withBody_) {
    RemoveFromWorld(*c);
    c->system_ = nullptr;
  }
}

size_t PhysicsSystem::bodyCount() const { return static_cast<size_t>(world_->world.getNumCollisionObjects()); }

size_t PhysicsSystem::broadphasePairCount() const {
  return static_cast<size_t>(world_->world.getPairCache()->getNumOverlappingPairs());
}

// ---- colliders in and out -------------------------------------------------------------------

void PhysicsSystem::Enable(Collider& collider) {
  if (!collider.body_) {
    collider.body_ = new Collider::Body();
    collider.system_ = this;
    withBody_.push_back(&collider);
    collider.body_->object.setUserPointer(&collider);
    collider.body_->object.setActivationState(DISABLE_DEACTIVATION);
  }
  if (collider.body_->enabled) return;
  collider.body_->enabled = true;
  enabled_.push_back(&collider);
  fresh_.emplace_back(&collider);
  SyncBody(collider);
  AddToWorld(collider);
}

void PhysicsSystem::Disable(Collider& collider) {
  Collider::Body* body = collider.body_;
  if (!body || !body->enabled) return;
  body->enabled = false;
  RemoveFromWorld(collider);
  std::erase(enabled_, &collider);
  DropPairsOf(collider);
}

void PhysicsSystem::Release(Collider& collider) {
  Disable(collider);
  std::erase(withBody_, &collider);
  delete collider.body_;
  collider.body_ = nullptr;
  collider.system_ = nullptr;
}

void PhysicsSystem::Rebuild(Collider& collider) {
  if (!collider.body_) return;
  collider.body_->built = false;
  if (collider.body_->enabled) SyncBody(collider);
}

void PhysicsSystem::AddToWorld(Collider& collider) {
  Collider::Body& b = *collider.body_;
  if (b.inWorld || !b.enabled || !b.shape) return;
  if (b.isStatic)
    world_->world.addCollisionObject(&b.object, btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  else
    world_->world.addCollisionObject(&b.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
}

void PhysicsSystem::RemoveFromWorld(Collider& collider) {
  Collider::Body* b = collider.body_;
  if (!b || !b->inWorld) return;
  world_->world.removeCollisionObject(&b->object);
  b->inWorld = false;
}

void PhysicsSystem::DropPairsOf(const Collider& collider) {
  uint64_t serial = collider.serial();
  for (const PairEntry& p : previous_)
    if (p.a == serial || p.b == serial) pendingExits_.push_back(p);
  std::erase_if(previous_, [serial](const PairEntry& p) { return p.a == serial || p.b == serial; });
}

// ---- following transforms -------------------------------------------------------------------

void PhysicsSystem::SyncBody(Collider& collider, bool fromStep) {
  Collider::Body& b = *collider.body_;
  GameObject* go = collider.gameObject();
  glm::vec3 scale = go->transform.lossyScale();
  Collider::ShapeKey key = collider.shapeKey();
  int layer = LayerOf(go);
  bool reshape = !b.built || key != b.key || scale != b.scale;
  bool refilter = layer != b.layer || collider.isTrigger != b.trigger || collider.isStatic != b.isStatic ||
                  b.matrixVersion != LayerMatrixVersion();

  b.restWorld = go->transform.worldVersion();

  if (reshape || refilter) {
    // Pairs and their algorithms are made for one shape and one filter: leave and come back.
    RemoveFromWorld(collider);
    b.layer = layer;
    b.trigger = collider.isTrigger;
    b.isStatic = collider.isStatic;
    b.object.forceActivationState(b.isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    b.matrixVersion = LayerMatrixVersion();
    int flags = b.object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object.setCollisionFlags(b.trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    if (reshape) {
      b.key = key;
      b.scale = scale;
      b.built = true;
      b.object.setCollisionShape(nullptr);
      b.shape.reset();
      b.triangles.reset();
      collider.BuildShape();
      b.object.setCollisionShape(b.shape.get());
    }
    b.object.setWorldTransform(WorldTransformOf(collider, collider.shapeCenter(), scale));
    AddToWorld(collider);
    return;
  }
  b.object.setWorldTransform(WorldTransformOf(collider, collider.shapeCenter(), scale));
  // The step's collision pass that follows updates the boxes of active bodies.
  if (b.inWorld && (!fromStep || !b.object.isActive())) world_->world.updateSingleAabb(&b.object);
}

// What the step's sync of a collider would read is what it read last time: the same flags and
// shape, and a world pose not worked out anew since. A static body's box then stays as it is;
// a moving one is active, and the collision pass updates its box whether it is synced or not.
bool PhysicsSystem::AtRest(const Collider& collider) const {
  const Collider::Body& b = *collider.body_;
  const GameObject* go = collider.gameObject();
  if (collider.isStatic != b.isStatic || !b.built || collider.isTrigger != b.trigger || LayerOf(go) != b.layer ||
      b.matrixVersion != LayerMatrixVersion() || collider.shapeKey() != b.key)
    return false;
  return b.restWorld != 0 && go->transform.worldVersion() == b.restWorld;
}

void PhysicsSystem::SyncFresh() {
  for (const Ref<Collider>& r : fresh_)
    if (Collider* c = r.Get(); c && c->body_ && c->body_->enabled) SyncBody(*c);
  fresh_.clear();
}

void PhysicsSystem::SyncAll() {
  fresh_.clear();
  for (size_t i = 0; i < enabled_.size(); ++i) SyncBody(*enabled_[i]);
}

// The step's sync: colliders that were moved or changed since their last sync. The boxes of
// the bodies that move are updated by the collision pass that follows.
// Syncing writes no pose, so static scenery sharing its parents has each checked once.
void PhysicsSystem::SyncMoved() {
  fresh_.clear();
  Transform::SteadyPass steady;
  for (size_t i = 0; i < enabled_.size(); ++i) {
    Collider& c = *enabled_[i];
    if (!AtRest(c)) SyncBody(c, true);
  }
}

// ---- overlaps -------------------------------------------------------------------------------

std::vector<PhysicsSystem::PairEntry> PhysicsSystem::CurrentOverlaps() {
  std::vector<PairEntry> pairs;
  btBroadphasePairArray& array = world_->world.getPairCache()->getOverlappingPairArray();
  btManifoldArray manifolds;
  for (int i = 0; i < array.size(); ++i) {
    btBroadphasePair& pair = array[i];
    if (!pair.m_algorithm) continue;
    Collider* a = ColliderOf(pair.m_pProxy0);
    Collider* b = ColliderOf(pair.m_pProxy1);
    if (!a || !b || !TriggerPairAllowed(*a, *b)) continue;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    bool touching = false;
    for (int m = 0; m < manifolds.size() && !touching; ++m)
      for (int k = 0; k < manifolds[m]->getNumContacts() && !touching; ++k)
        touching = manifolds[m]->getContactPoint(k).getDistance() < 0.0f;
    if (!touching) continue;
    if (a->serial() > b->serial()) std::swap(a, b);
    pairs.push_back({a->serial(), b->serial(), a, b});
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

void PhysicsSystem::OnPhysics() {
  SyncMoved();
  world_->world.performDiscreteCollisionDetection();
  std::vector<PairEntry> current = CurrentOverlaps();

  // Collected before any handler runs, so handlers may disable or destroy colliders.
  std::vector<PairEntry> exits = std::move(pendingExits_);
  std::vector<PairEntry> enters, stays;
  std::set_difference(previous_.begin(), previous_.end(), current.begin(), current.end(), std::back_inserter(exits));
  std::set_difference(current.begin(), current.end(), previous_.begin(), previous_.end(), std::back_inserter(enters));
  std::set_intersection(current.begin(), current.end(), previous_.begin(), previous_.end(), std::back_inserter(stays));
  std::sort(exits.begin(), exits.end());
  previous_ = std::move(current);
  pendingExits_.clear();

  Dispatch(exits, EXIT);
  Dispatch(enters, ENTER);
  Dispatch(stays, STAY);
}

void PhysicsSystem::Dispatch(const std::vector<PairEntry>& pairs, int kind) {
  std::vector<Ref<Component>> receivers;
  auto deliver = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* s = self.Get();
    if (!s || !other) return;
    receivers.clear();
    for (const auto& c : s->gameObject()->components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
      Component* c = r.Get();
      Collider* o = other.Get();
      if (!self || !o) return;
      if (!c || !c->isActiveAndEnabled()) continue;
      if (kind == EXIT)
        c->OnTriggerExit(*o);
      else if (kind == ENTER)
        c->OnTriggerEnter(*o);
      else
        c->OnTriggerStay(*o);
    }
  };
  for (const PairEntry& p : pairs) {
    deliver(p.first, p.second);
    deliver(p.second, p.first);
  }
}

// ---- queries --------------------------------------------------------------------------------

bool PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, Physics::RaycastHit& hit, float maxDistance,
                            int layerMask, bool hitTriggers) {
  float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return false;
  SyncFresh();
  glm::vec3 dir = direction / length;
  float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  RayCallback cb(from, to, layerMask, hitTriggers);
  world_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  glm::vec3 normal = ToGlm(cb.m_hitNormalWorld);
  float n = glm::length(normal);
  normal = n > 0.0f ? normal / n : -dir;
  if (glm::dot(normal, dir) > 0.0f) normal = -normal;  // a triangle seen from its back
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = normal;
  hit.collider = ColliderOf(cb.m_collisionObject);
  hit.distance = cb.m_closestHitFraction * distance;
  return true;
}

std::optional<PhysicsSystem::SweepHit> PhysicsSystem::SweepCapsule(glm::vec3 from, glm::vec3 to, float radius,
                                                                   float segment, int ownLayer, int layerMask,
                                                                   const GameObject* self) {
  btCapsuleShape shape(radius, segment);
  btVector3 a = ToBt(from), b = ToBt(to);
  SweepCallback cb(a, b, BlockingFilter{ownLayer, layerMask, self});
  world_->world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), a),
                                btTransform(btQuaternion::getIdentity(), b), cb);
  if (!cb.hasHit()) return std::nullopt;
  glm::vec3 normal = ToGlm(cb.m_hitNormalWorld);
  float n = glm::length(normal);
  if (!(n > 0.0f)) return std::nullopt;
  return SweepHit{static_cast<float>(cb.m_closestHitFraction), normal / n};
}

std::optional<PhysicsSystem::Penetration> PhysicsSystem::DeepestPenetration(glm::vec3 center, float radius,
                                                                            float segment, int ownLayer, int layerMask,
                                                                            const GameObject* self) {
  btCapsuleShape shape(radius, segment);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  PenetrationCallback cb(&probe, BlockingFilter{ownLayer, layerMask, self});
  world_->world.contactTest(&probe, cb);
  if (!(cb.deepest > 0.0f)) return std::nullopt;
  return Penetration{ToGlm(cb.normal), cb.deepest};
}

// ---- colliders ------------------------------------------------------------------------------

namespace {
uint64_t nextSerial = 0;
}

Collider::Collider() : serial_(++nextSerial) {}

Collider::~Collider() {
  if (system_) system_->Release(*this);
  delete body_;
}

void Collider::OnEnable() { Engine::Current().physics().Enable(*this); }
void Collider::OnDisable() {
  if (system_) system_->Disable(*this);
}
void Collider::OnDestroy() {
  if (system_) system_->Release(*this);
}
void Collider::ShapeChanged() {
  if (system_) system_->Rebuild(*this);
}

Bounds Collider::bounds() const {
  glm::vec3 position = gameObject()->transform.position();
  if (!body_ || !body_->shape) return {position, glm::vec3(0.0f)};
  btVector3 lo, hi;
  body_->shape->getAabb(WorldTransformOf(*this, shapeCenter(), body_->scale), lo, hi);
  return Bounds::FromMinMax(ToGlm(lo), ToGlm(hi));
}

namespace {
constexpr float MIN_SIZE = 1e-3f;
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

Collider::ShapeKey BoxCollider::shapeKey() const { return {center.x, center.y, center.z, size.x, size.y, size.z}; }

void BoxCollider::BuildShape() {
  glm::vec3 half = glm::max(glm::abs(size * body_->scale) * 0.5f, glm::vec3(MIN_SIZE));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // The margin sits inside the box; a thin box needs a thinner one to keep its size.
  float smallest = std::min({half.x, half.y, half.z});
  if (smallest < 2.0f * box->getMargin()) box->setMargin(smallest * 0.5f);
  body_->shape = std::move(box);
}

Collider::ShapeKey SphereCollider::shapeKey() const { return {center.x, center.y, center.z, radius}; }

void SphereCollider::BuildShape() {
  glm::vec3 s = glm::abs(body_->scale);
  body_->shape = std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), MIN_SIZE));
}

Collider::ShapeKey CapsuleCollider::shapeKey() const { return {center.x, center.y, center.z, radius, height}; }

void CapsuleCollider::BuildShape() {
  float r = std::max(radius * MaxAbs(body_->scale.x, body_->scale.z), MIN_SIZE);
  float h = height * std::fabs(body_->scale.y);
  body_->shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
}

void MeshCollider::SetMesh(const Mesh& mesh) {
  mesh_ = mesh;
  ++meshChanges_;
  ShapeChanged();
}

Collider::ShapeKey MeshCollider::shapeKey() const { return {static_cast<float>(meshChanges_ & 0xffffff)}; }

void MeshCollider::BuildShape() {
  auto triangles = std::make_unique<btTriangleMesh>();
  const auto& v = mesh_.vertices;
  glm::vec3 s = body_->scale;
  // Vertices are not welded: the search for a duplicate is linear, so welding a ground of
  // thousands of triangles costs whole milliseconds, and queries without dynamics do not need it.
  for (size_t i = 0; i + 2 < mesh_.indices.size(); i += 3) {
    uint32_t i0 = mesh_.indices[i], i1 = mesh_.indices[i + 1], i2 = mesh_.indices[i + 2];
    if (i0 >= v.size() || i1 >= v.size() || i2 >= v.size()) continue;
    triangles->addTriangle(ToBt(v[i0].position * s), ToBt(v[i1].position * s), ToBt(v[i2].position * s), false);
  }
  if (triangles->getNumTriangles() == 0) return;  // nothing to hit: the body stays out of the world
  body_->shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  body_->triangles = std::move(triangles);
}

}  // namespace lumora
