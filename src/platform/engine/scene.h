#pragma once
// A Scene owns its objects. Structure never changes under a walk: Destroy marks and the end
// of the frame sweeps. While a build is open (a scene being made, a template being
// instantiated) no hooks run; closing the outermost build wakes what it made.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"

namespace lumora {

class Engine;
class Scene;

// An object template: builds an object tree in the scene and returns its root.
using Template = std::function<GameObject*(Scene&)>;

class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  GameObject* Create(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(const Template& tmpl, glm::vec3 position, glm::quat rotation, GameObject* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);

  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (T* t : TreeOfType<T>())
      if (Found(t, includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (T* t : TreeOfType<T>())
      if (Found(t, includeInactive)) found.push_back(t);
    return found;
  }
  // The first active object with this name, searched depth first.
  GameObject* Find(std::string_view name) const;

  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Brings the hooks of an object and its subtree in line with its activity.
  void Reconcile(GameObject* object);

  // Every component of every object, active or not, in tree order: roots in order, each object
  // before its children, an object's components in the order they were added. Kept between
  // frames and made again on the first read after the tree or an object's components change
  // (not on a change of activity: whether a component's object is active, whether it is
  // enabled, awake or about to be destroyed is for the reader to check). Numbered anew each
  // time it changes, unique across scenes.
  const std::vector<Component*>& TreeComponents() const;
  uint64_t treeVersion() const { return treeVersion_; }
  // The components of TreeComponents that are a T, in the same order, kept the same way.
  template <class T>
  const std::vector<T*>& TreeOfType() const {
    const std::vector<Component*>& all = TreeComponents();
    auto& kept = treeByType_[std::type_index(typeid(T))];
    if (kept.version != treeVersion_ || !kept.made) {
      auto list = std::make_shared<std::vector<T*>>();
      // Whether a component is a T depends on its own type alone: each type is asked once for
      // the scene's life, not each component at each change of the tree.
      for (Component* c : all) {
        auto [known, added] = kept.isA.try_emplace(&typeid(*c), false);
        if (added) known->second = dynamic_cast<T*>(c) != nullptr;
        if (known->second) list->push_back(dynamic_cast<T*>(c));
      }
      kept.version = treeVersion_;
      kept.made = true;
      kept.list = list;
    }
    return *static_cast<const std::vector<T*>*>(kept.list.get());
  }

 private:
  friend class Component;
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;

  void TreeChanged();
  // A component's enabled, awake or destroy flag or an object's activeSelf changed: the kept
  // list of components that tick is made again on its next read. Told the object, only the
  // part of the list that object's subtree holds is made again, as long as the tree stands.
  void ActivityChanged() {
    activeDirty_ = true;
    activeWhole_ = true;
    ++activityChanges_;
  }
  void ActivityChanged(const GameObject* at) {
    activeDirty_ = true;
    ++activityChanges_;
    if (activeWhole_ || (!activeChangedAt_.empty() && activeChangedAt_.back() == at)) return;
    if (activeChangedAt_.size() >= MAX_ACTIVITY_CHANGES_APART)
      activeWhole_ = true;
    else
      activeChangedAt_.push_back(at);
  }
  // Counts every change above and every tree change, in any scene: while it holds, what a walk
  // found ticking still ticks.
  static inline uint64_t activityChanges_ = 0;
  // What a lookup finds: not about to be destroyed, on an active object unless asked.
  static bool Found(const Component* c, bool includeInactive) {
    return !c->destroyPending_ && (includeInactive || c->gameObject_->activeInHierarchy());
  }
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  void ReconcileSelf(GameObject* object, bool active);
  void MarkDestroyed(GameObject* object);
  // End of frame: runs OnDisable/OnDestroy of what was destroyed, then frees it once the
  // routine runner has swept. Returns true when anything was destroyed.
  bool RunDestroyHooks();
  void FreeDestroyed();
  // Every object: OnDisable and OnDestroy, routines stopped (the scene is being unloaded).
  void Unload();
  // Moves a root and its subtree into another scene (objects that survive scene loads).
  void MoveRootTo(GameObject* root, Scene& other);
  void CollectActiveComponents(std::vector<Component*>& out, uint64_t frame) const;
  // How many CollectActiveComponents would give.
  size_t ActiveCount(uint64_t frame) const;
  void CollectFocusListeners(std::vector<Component*>& out) const;

  Engine& engine_;
  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> builtWhileOpen_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  int buildDepth_ = 0;
  // The objects in the same order, each with its components' range in tree_ and the end of its
  // subtree here, so a walk of the active objects skips an inactive subtree in one step.
  struct TreeEntry {
    GameObject* object;
    uint32_t firstComponent, componentEnd, subtreeEnd;
  };
  void AddToTree(GameObject* object) const;
  mutable std::vector<Component*> tree_;
  mutable std::vector<TreeEntry> treeObjects_;
  mutable bool treeDirty_ = true;
  struct KeptOfType {
    uint64_t version = 0;
    bool made = false;
    std::shared_ptr<void> list;                           // a std::vector<T*> for the type it is kept under
    std::unordered_map<const std::type_info*, bool> isA;  // by a component's own type
  };
  mutable std::unordered_map<std::type_index, KeptOfType> treeByType_;
  // What the walk of the active objects gave last, whatever the frame: enabled, awake components
  // not about to be destroyed, in tree order, and the newest frame any of them was made on (a
  // frame after it takes them all as they are).
  const std::vector<Component*>& ActiveTreeComponents() const;
  // Walks the tree entries [begin, end) as the whole walk does, an inactive object's subtree
  // passed in one step, adding what ticks to active_ and its entry to activeEntry_.
  void AddActiveOf(uint32_t begin, uint32_t end, std::vector<Component*>& out, std::vector<uint32_t>& entries) const;
  // Makes again the parts of active_ under the objects in activeChangedAt_; false when one of
  // them is not where the tree last put it (then the whole list is made again).
  bool RemakeActiveParts() const;
  mutable std::vector<Component*> active_;
  mutable std::vector<uint32_t> activeEntry_;  // each one's object's place in treeObjects_
  // Objects whose subtree's part of active_ is to be made again, unless the whole is.
  static constexpr size_t MAX_ACTIVITY_CHANGES_APART = 256;
  mutable std::vector<const GameObject*> activeChangedAt_;
  mutable bool activeWhole_ = true;
  mutable std::vector<Component*> activeSpare_;
  mutable std::vector<uint32_t> activeEntrySpare_;
  mutable uint64_t activeNewestFrame_ = 0;
  mutable bool activeDirty_ = true;
  // Numbered anew each time active_ is made, unique across scenes.
  mutable uint64_t activeVersion_ = 0;
  uint64_t treeVersion_ = 0;
};

}  // namespace lumora
