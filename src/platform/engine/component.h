#pragma once
// A Component is behaviour on a GameObject. Hook timing:
// - Awake and OnEnable when the object is first active in the hierarchy (an object under an
//   inactive parent has not woken);
// - Start just before the component's first Update; a component made during a frame gets its
//   first Update on the next frame;
// - OnDisable when it stops being active in the hierarchy (or is disabled); OnDestroy at the
//   sweep at the end of the frame.
// Deactivating or destroying the object stops its routines; disabling the component does not.
#include <cstdint>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace lumora {

class GameObject;
class Transform;
class Collider;
class Engine;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // These two, left as they are here, tell the engine on their first call that the component
  // has nothing to do each frame, and it stops calling them: an override must not call them.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  // Refused (empty id, said once in the log) while the object is not active in the hierarchy.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyPending_ = false;
  bool noUpdate_ = false, noLateUpdate_ = false;  // learnt from the base versions above
  uint64_t createdFrame_ = 0;
};

}  // namespace lumora
