/*
 * Holds a scene's objects and decides when their hooks run and which components tick. Creation,
 * activity changes and destruction set flags and queues; EndBuild and Reconcile turn them into
 * Awake, OnEnable and OnDisable calls. Destruction goes in steps: mark, run hooks, then free in
 * FreeDestroyed, after the routines have been swept. Two cached lists serve the readers: the tree
 * in depth-first order, and the active components drawn from it, which can be remade in parts
 * while the tree stands.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/engine.h"

namespace lumora {
namespace {
// One counter numbers the tree and active lists of all scenes, so a version remembered from one
// scene cannot match another's.
uint64_t lastTreeVersion = 0;
}

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)), treeVersion_(++lastTreeVersion) {}

void Scene::TreeChanged() {
  // Runs even when the tree is already dirty: it asks for a whole remake of the active list, whose
  // entries are indexes into the old tree.
  ActivityChanged();
  // One new version covers every change until the list is next rebuilt.
  if (treeDirty_) return;
  treeDirty_ = true;
  treeVersion_ = ++lastTreeVersion;
}

const std::vector<Component*>& Scene::TreeComponents() const {
  if (!treeDirty_) return tree_;
  tree_.clear();
  treeObjects_.clear();
  for (GameObject* root : roots_) AddToTree(root);
  treeDirty_ = false;
  return tree_;
}

void Scene::AddToTree(GameObject* go) const {
  // Kept as an index because the recursion grows treeObjects_ and may move its entries.
  size_t at = treeObjects_.size();
  go->treeEntry_ = static_cast<uint32_t>(at);
  treeObjects_.push_back({go, static_cast<uint32_t>(tree_.size()), 0, 0});
  for (auto& c : go->components_) tree_.push_back(c.get());
  treeObjects_[at].componentEnd = static_cast<uint32_t>(tree_.size());
  for (Transform* child : go->transform.children()) AddToTree(child->gameObject());
  // Everything below the object has been appended by now. For A with children B and C, A is entry
  // 0 with subtreeEnd 3, and B is entry 1 with subtreeEnd 2.
  treeObjects_[at].subtreeEnd = static_cast<uint32_t>(treeObjects_.size());
}

Scene::~Scene() {
  // Routine frames hold their components: they go first.
  for (auto& o : objects_)
    for (auto& c : o->components_) engine_.routines().StopAll(c.get());
  // Must happen in this body: objects_ is destroyed after it, and the frames' locals may still
  // refer to components.
  engine_.routines().Sweep();
}

GameObject* Scene::Create(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(this, std::move(name));
  GameObject* go = owned.get();
  objects_.push_back(std::move(owned));
  // Only sets marks, so it may come before the object is linked into the tree.
  TreeChanged();
  if (parent) {
    go->transform.parent_ = &parent->transform;
    parent->transform.children_.push_back(&go->transform);
  } else {
    roots_.push_back(go);
  }
  if (building()) builtWhileOpen_.push_back(go);
  return go;
}

GameObject* Scene::Instantiate(const Template& tmpl, glm::vec3 position, glm::quat rotation, GameObject* parent) {
  // Holding a build open delays Awake and OnEnable until the root has its parent, position and
  // rotation. Inside an outer build they wait for that one to close.
  BeginBuild();
  GameObject* root = tmpl(*this);
  if (parent) root->transform.SetParent(&parent->transform, false);
  root->transform.SetPosition(position);
  root->transform.SetRotation(rotation);
  EndBuild();
  return root;
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Wake what the build made, parents before children (creation order).
  std::vector<Handle> made;
  made.reserve(builtWhileOpen_.size());
  for (GameObject* go : builtWhileOpen_) made.push_back(go->handle());
  // Emptied before any hook runs, because a hook may open a build of its own and fill this list
  // again. Handles stand in for pointers, so an object freed meanwhile resolves to null and is
  // skipped.
  builtWhileOpen_.clear();
  for (Handle h : made)
    if (auto* go = static_cast<GameObject*>(Object::Resolve(h)))
      ReconcileSelf(go, go->activeInHierarchy() && !go->destroyPending_);
}

// Goes parent first, then children. The children are copied as handles because hooks can reparent
// or free them; a child that has left this parent by its turn is skipped.
void Scene::Reconcile(GameObject* object) {
  Handle h = object->handle();
  ReconcileSelf(object, object->activeInHierarchy() && !object->destroyPending_);
  if (!Object::Resolve(h)) return;
  std::vector<Handle> children;
  for (Transform* c : object->transform.children()) children.push_back(c->gameObject()->handle());
  for (Handle c : children)
    if (auto* child = static_cast<GameObject*>(Object::Resolve(c));
        child && child->transform.parent() == &object->transform)
      Reconcile(child);
}

void Scene::ReconcileSelf(GameObject* go, bool active) {
  // Hooks may change the object's activity or add components: re-read both as we go.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyPending_) continue;
    // The caller's answer can go stale when an earlier component's hook deactivates the object, so
    // both must hold.
    bool run = active && go->activeInHierarchy();
    if (run) {
      if (!c->awoken_) {
        // Set before the call, so a hook that leads back here does not run Awake twice. Awake does
        // not depend on enabled_: a disabled component on an active object still gets it.
        c->awoken_ = true;
        ActivityChanged(go);
        c->Awake();
      }
      // Asked again because Awake may have deactivated the object or disabled the component.
      if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
      } else if (!c->enabled_ && c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    } else if (c->enableCalled_) {
      // enableCalled_ pairs the hooks: OnDisable runs only after an OnEnable that has not been
      // undone.
      c->enableCalled_ = false;
      c->OnDisable();
    }
  }
  // Only an inactive object loses its routines; disabling a single component leaves its routines
  // running.
  if (!active || !go->activeInHierarchy())
    for (auto& c : go->components_) engine_.routines().StopAll(c.get());
}

GameObject* Scene::Find(std::string_view name) const {
  // Pushed in reverse so that the first root, and below the first child, is popped first.
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // Skips the whole subtree, so an active child of an inactive object is not found.
    if (!go->activeSelf()) continue;
    if (go->name == name) return go;
    const auto& kids = go->transform.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return nullptr;
}

void Scene::AddRoot(GameObject* object) {
  roots_.push_back(object);
  TreeChanged();
}
void Scene::RemoveRoot(GameObject* object) {
  std::erase(roots_, object);
  TreeChanged();
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // Marked at once, so lookups stop finding the subtree, while the memory stays until
  // FreeDestroyed. A second call returns above and queues nothing.
  MarkDestroyed(object);
  pendingDestroy_.push_back(object);
}

void Scene::MarkDestroyed(GameObject* object) {
  ActivityChanged(object);
  object->destroyPending_ = true;
  for (auto& c : object->components_) c->destroyPending_ = true;
  for (Transform* child : object->transform.children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  ActivityChanged(component->gameObject_);
  pendingComponentDestroy_.push_back(component);
}

namespace {
// Each flag is cleared before its hook, so an object reached twice, through its own request and
// its parent's, gets its hooks once. A component that never woke gets no OnDestroy.
void RunComponentDestroyHooks(Engine& engine, Component& c, bool& awoken, bool& enableCalled) {
  if (enableCalled) {
    enableCalled = false;
    c.OnDisable();
  }
  if (awoken) {
    awoken = false;
    c.OnDestroy();
  }
  engine.routines().StopAll(&c);
}
}  // namespace

bool Scene::RunDestroyHooks() {
  bool any = false;
  if (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) ActivityChanged();
  // Hooks may destroy more: keep going until nothing new is asked.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    any = true;
    // The queue is walked by index because hooks may append to it, and this copy of the pointer
    // stays good when it reallocates.
    std::vector<GameObject*> stack{pendingDestroy_[i]};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      for (size_t k = 0; k < go->components_.size(); ++k) {
        Component& c = *go->components_[k];
        // Also marks components added after the object was marked.
        c.destroyPending_ = true;
        RunComponentDestroyHooks(engine_, c, c.awoken_, c.enableCalled_);
      }
      for (Transform* child : go->transform.children()) stack.push_back(child->gameObject());
    }
  }
  for (size_t i = 0; i < pendingComponentDestroy_.size(); ++i) {
    any = true;
    Component& c = *pendingComponentDestroy_[i];
    RunComponentDestroyHooks(engine_, c, c.awoken_, c.enableCalled_);
  }
  return any;
}

void Scene::FreeDestroyed() {
  std::unordered_set<const GameObject*> doomed;
  for (GameObject* root : pendingDestroy_) {
    // Already under a doomed object: the link to its parent goes away with that parent.
    if (doomed.contains(root)) continue;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      doomed.insert(go);
      for (Transform* child : go->transform.children()) stack.push_back(child->gameObject());
    }
    if (Transform* p = root->transform.parent_; p && !doomed.contains(p->gameObject())) {
      // The parent survives, so it must drop its pointer to the child before the child is freed.
      std::erase(p->children_, &root->transform);
    } else if (!p) {
      RemoveRoot(root);
    }
  }
  for (Component* c : pendingComponentDestroy_) {
    GameObject* owner = c->gameObject_;
    // Freed together with its object. Owners can still be read here because objects_ is trimmed
    // last.
    if (doomed.contains(owner)) continue;
    std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  // Besides the tree, this marks the active list for a whole remake, so pointers to freed objects
  // left in activeChangedAt_ are not followed.
  if (!pendingComponentDestroy_.empty() || !doomed.empty()) TreeChanged();
  pendingComponentDestroy_.clear();
  pendingDestroy_.clear();
  if (!doomed.empty())
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return doomed.contains(o.get()); });
}

void Scene::Unload() {
  for (GameObject* root : std::vector<GameObject*>(roots_))
    if (!root->destroyPending_) {
      // All roots are marked before any hook runs, so type lookups made by the hooks find nothing
      // in this scene. A root already pending is in the queue and is not added twice. Nothing is
      // freed here.
      MarkDestroyed(root);
      pendingDestroy_.push_back(root);
    }
  RunDestroyHooks();
}

void Scene::MoveRootTo(GameObject* root, Scene& other) {
  // Only a root can move, and moving into the same scene does nothing.
  if (&other == this || root->transform.parent()) return;
  RemoveRoot(root);
  std::unordered_set<const GameObject*> tree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    tree.insert(go);
    go->scene_ = &other;
    for (Transform* child : go->transform.children()) stack.push_back(child->gameObject());
  }
  // Ownership moves in creation order while the objects stay where they are in memory, so pointers
  // to them remain good. The emptied entries are erased next.
  for (auto& o : objects_)
    if (tree.contains(o.get())) other.objects_.push_back(std::move(o));
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  other.roots_.push_back(root);
  TreeChanged();
  other.TreeChanged();
}

void Scene::AddActiveOf(uint32_t begin, uint32_t end, std::vector<Component*>& out,
                        std::vector<uint32_t>& entries) const {
  for (uint32_t i = begin; i < end;) {
    const TreeEntry& entry = treeObjects_[i];
    if (!entry.object->activeSelf()) {
      // With an inactive object at entry 1 and subtreeEnd 4, the walk goes straight to entry 4.
      i = entry.subtreeEnd;
      continue;
    }
    for (uint32_t k = entry.firstComponent; k < entry.componentEnd; ++k) {
      Component* c = tree_[k];
      // Inactive ancestors were skipped above, so only the component's own flags remain to be
      // tested.
      if (c->enabled_ && c->awoken_ && !c->destroyPending_) {
        out.push_back(c);
        entries.push_back(i);
        activeNewestFrame_ = std::max(activeNewestFrame_, c->createdFrame_);
      }
    }
    ++i;
  }
}

// Splices fresh walks of the changed subtrees between the unchanged stretches of active_. If
// activeEntry_ is 0, 0, 1, 2, 4 and the changed range is [1, 3), the first two components are
// copied, entries 1 and 2 are walked again, and copying goes on from the fifth.
bool Scene::RemakeActiveParts() const {
  // Each changed object's subtree is a range of the walk; two ranges either nest or stand apart.
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  ranges.reserve(activeChangedAt_.size());
  for (const GameObject* go : activeChangedAt_) {
    uint32_t at = go->treeEntry_;
    if (at >= treeObjects_.size() || treeObjects_[at].object != go) return false;
    ranges.emplace_back(at, treeObjects_[at].subtreeEnd);
  }
  // Sorting by start puts an ancestor's range before those nested in it, so the nested ones are
  // skipped below.
  std::sort(ranges.begin(), ranges.end());
  std::vector<Component*>& out = activeSpare_;
  std::vector<uint32_t>& entries = activeEntrySpare_;
  out.clear();
  entries.clear();
  out.reserve(active_.size() + 16);
  entries.reserve(active_.size() + 16);
  size_t kept = 0;  // active_ up to here is in out already
  uint32_t doneTo = 0;
  for (auto [begin, end] : ranges) {
    if (begin < doneTo) continue;  // inside a range made already
    size_t from = static_cast<size_t>(
        std::lower_bound(activeEntry_.begin() + static_cast<ptrdiff_t>(kept), activeEntry_.end(), begin) -
        activeEntry_.begin());
    size_t to = static_cast<size_t>(
        std::lower_bound(activeEntry_.begin() + static_cast<ptrdiff_t>(from), activeEntry_.end(), end) -
        activeEntry_.begin());
    out.insert(out.end(), active_.begin() + static_cast<ptrdiff_t>(kept),
               active_.begin() + static_cast<ptrdiff_t>(from));
    entries.insert(entries.end(), activeEntry_.begin() + static_cast<ptrdiff_t>(kept),
                   activeEntry_.begin() + static_cast<ptrdiff_t>(from));
    // The whole walk reaches the range only through active ancestors.
    bool reached = true;
    // AddActiveOf tests activity only from the range's first object down, so the ancestors are
    // checked here. With one inactive, the old part is dropped and nothing is put in its place.
    for (const Transform* t = treeObjects_[begin].object->transform.parent(); t && reached; t = t->parent())
      reached = t->gameObject()->activeSelf();
    if (reached) AddActiveOf(begin, end, out, entries);
    kept = to;
    doneTo = end;
  }
  out.insert(out.end(), active_.begin() + static_cast<ptrdiff_t>(kept), active_.end());
  entries.insert(entries.end(), activeEntry_.begin() + static_cast<ptrdiff_t>(kept), activeEntry_.end());
  // The old lists become the spares, so their memory is reused next time.
  active_.swap(out);
  activeEntry_.swap(entries);
  return true;
}

const std::vector<Component*>& Scene::ActiveTreeComponents() const {
  if (!activeDirty_ && !treeDirty_) return active_;
  // Comes first because both ways of remaking the list read treeObjects_.
  TreeComponents();
  // Remade in parts, the newest frame is kept as it was or raised: one too new only sends the
  // frame's collection through its check of each component's frame.
  if (activeWhole_ || !RemakeActiveParts()) {
    active_.clear();
    activeEntry_.clear();
    // Only a whole walk may reset this, as it visits every component that could raise it.
    activeNewestFrame_ = 0;
    AddActiveOf(0, static_cast<uint32_t>(treeObjects_.size()), active_, activeEntry_);
  }
  activeChangedAt_.clear();
  activeWhole_ = false;
  activeDirty_ = false;
  // Taken after the remake, so a new number always goes with a new list.
  activeVersion_ = ++lastTreeVersion;
  return active_;
}

void Scene::CollectActiveComponents(std::vector<Component*>& out, uint64_t frame) const {
  const std::vector<Component*>& active = ActiveTreeComponents();
  // When even the newest component is older than the frame, the list is copied without checking
  // each one. A component made on frame 10 is left out for frame 10 and included from frame 11.
  if (activeNewestFrame_ < frame) {
    out.insert(out.end(), active.begin(), active.end());
    return;
  }
  for (Component* c : active)
    if (c->createdFrame_ < frame) out.push_back(c);
}

size_t Scene::ActiveCount(uint64_t frame) const {
  const std::vector<Component*>& active = ActiveTreeComponents();
  // Must use the same test as CollectActiveComponents for the two to agree.
  if (activeNewestFrame_ < frame) return active.size();
  return static_cast<size_t>(
      std::count_if(active.begin(), active.end(), [frame](const Component* c) { return c->createdFrame_ < frame; }));
}

// The largest frame number also lets in components created on the current frame.
void Scene::CollectFocusListeners(std::vector<Component*>& out) const { CollectActiveComponents(out, UINT64_MAX); }

}  // namespace lumora
