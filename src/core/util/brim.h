#pragma once
// A small library of component bases and scene-object utilities any component may use.
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/renderer.h"

namespace lumora::Brim {

// A component base with three overridable hooks, each called from the matching engine hook.
class BrimBehaviour : public Component {
 public:
  void Awake() override { OnAwake(); }
  void Start() override { OnStart(); }
  void Update() override { OnUpdate(); }

 protected:
  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
};

// A shared, cached instance: the one component of type T in the scene.
template <class T>
class Singleton : public BrimBehaviour {
 public:
  static T* Instance() {
    if (T* cached = cached_.Get()) return cached;
    cached_ = FindObjectOfType<T>();
    return cached_.Get();
  }

 private:
  static inline Ref<T> cached_;
};

// As Singleton, and the instance survives scene loads: a later copy removes its own object.
template <class T>
class SingletonPersist : public BrimBehaviour {
 public:
  static T* Instance() {
    if (T* cached = cached_.Get()) return cached;
    cached_ = FindObjectOfType<T>();
    return cached_.Get();
  }

 protected:
  void OnAwake() override {
    BrimBehaviour::OnAwake();
    T* self = static_cast<T*>(this);
    T* existing = cached_.Get();
    if (!existing)
      for (T* other : FindObjectsOfType<T>(true))
        if (other != self && other->gameObject() != gameObject()) existing = other;
    if (existing && existing->gameObject() != gameObject()) {
      Destroy(gameObject());
      return;
    }
    cached_ = self;
    DontDestroyOnLoad(gameObject());
  }

 private:
  static inline Ref<T> cached_;
};

namespace SceneObjectExtensions {

// Collects every child first, then destroys them all.
void ClearChildren(GameObject* parent);

template <class I>
void RequireInterface() {
  if constexpr (!std::is_abstract_v<I> || std::is_base_of_v<Object, I>) {
    throw std::invalid_argument("Specified type is not an interface!");
  }
}

// The components of the object whose type implements interface I, in component order.
template <class I>
std::vector<I*> GetInterfaces(const GameObject* object) {
  RequireInterface<I>();
  std::vector<I*> found;
  for (const auto& c : object->components())
    if (auto* i = dynamic_cast<I*>(c.get())) found.push_back(i);
  return found;
}
template <class I>
I* GetInterface(const GameObject* object) {
  auto all = GetInterfaces<I>(object);
  return all.empty() ? nullptr : all.front();
}
// As GetInterfaces, over the object and its active children.
template <class I>
std::vector<I*> GetInterfacesInChildren(const GameObject* object) {
  RequireInterface<I>();
  std::vector<I*> found;
  for (Component* c : object->GetComponentsInChildren<Component>(false))
    if (auto* i = dynamic_cast<I*>(c)) found.push_back(i);
  return found;
}
template <class I>
I* GetInterfaceInChildren(const GameObject* object) {
  auto all = GetInterfacesInChildren<I>(object);
  return all.empty() ? nullptr : all.front();
}

// The box around every active renderer of the object and its children, grown from an empty
// box at the world origin (so the origin is always inside).
Bounds GetGlobalBounds(const GameObject* object);

}  // namespace SceneObjectExtensions
}  // namespace lumora::Brim
