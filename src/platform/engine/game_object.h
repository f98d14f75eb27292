#pragma once
// GameObject and Transform. The scene owns every object; the transform holds the hierarchy
// (parent and ordered children) and the local pose.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Scene;
class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_.at(i); }
  // A direct child by name, or nullptr.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Keeps the world pose unless told otherwise; activation hooks follow the new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  // The world matrix, rotation and scale are kept from the last read and worked out again only
  // when this local pose or a parent's has moved since (the pose is written directly, so it
  // is compared, bit for bit).
  glm::mat4 localToWorldMatrix() const { return Refreshed().world_; }
  // Changes whenever the world pose is worked out anew (this local pose or a parent's moved, or
  // the parent changed) and only then: one number stands for the whole chain up to the root.
  uint64_t worldVersion() const { return Refreshed().worldNumber_; }
  // While one is open, nothing writes a pose (a system reading every pose at once): a world
  // pose checked in it is not checked again up the parent chain.
  class SteadyPass {
   public:
    SteadyPass() : previous_(steadyPass_) { steadyPass_ = ++lastSteadyPass_; }
    ~SteadyPass() { steadyPass_ = previous_; }
    SteadyPass(const SteadyPass&) = delete;
    SteadyPass& operator=(const SteadyPass&) = delete;

   private:
    uint64_t previous_;
  };
  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  // Turns +z toward a world point, keeping world up (+z up when looking straight up or down);
  // a point at the transform's own position leaves it as it is.
  void LookAt(glm::vec3 worldPoint);
  glm::vec3 lossyScale() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

 private:
  friend class Scene;
  // Inline for the common case of a pose already checked in the open steady pass.
  const Transform& Refreshed() const {
    if (steadyPass_ != 0 && checkedInPass_ == steadyPass_) return *this;
    return Refresh();
  }
  const Transform& Refresh() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world pose and what it was made from: the local pose and the parent's world pose by its
  // number. Every working out gets a new number, unique among all transforms; 0 is none yet.
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable glm::vec3 worldFromPosition_{0.0f};
  mutable glm::quat worldFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldFromScale_{1.0f};
  mutable const Transform* worldFromParent_ = nullptr;
  mutable uint64_t worldFromParentNumber_ = 0;
  mutable uint64_t worldNumber_ = 0;
  mutable uint64_t checkedInPass_ = 0;     // the steady pass that last checked the world pose
  static inline uint64_t steadyPass_ = 0;  // the open steady pass, 0 when none
  static inline uint64_t lastSteadyPass_ = 0;
};

class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform{this};

  Scene* scene() const { return scene_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const {
    if (activeInHierarchy_ != Known::No) return activeInHierarchy_ == Known::Active;
    return LearnActiveInHierarchy();
  }
  void SetActive(bool active);
  // Destroy has been asked; the object still lives until the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) found.push_back(t);
    return found;
  }
  // Depth first from this object; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform.children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (Transform* child : transform.children()) child->gameObject()->CollectInChildren(found, includeInactive);
  }

  Scene* scene_;
  bool activeSelf_ = true;
  // activeInHierarchy as last read; forgotten, with the whole subtree's, when this object or an
  // ancestor is switched or moved. An object that knows it has a parent that knows it too, so
  // forgetting stops at an object that already had.
  enum class Known : uint8_t { No, Active, Inactive };
  mutable Known activeInHierarchy_ = Known::No;
  bool LearnActiveInHierarchy() const;
  void ForgetActiveInHierarchy();
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  mutable uint32_t treeEntry_ = 0;  // its place in its scene's tree walk, as last made
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace lumora
