#pragma once
// Animators, animations, tweens and effects advance in the engine's animation phase (after
// navigation agents, before LateUpdate). Every engine has this system.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace lumora {

// A component that the animation phase advances. Like Update, the first advance comes on the
// frame after the component was enabled, so a tween started during a frame covers its whole
// duration in the frames that follow.
class AnimatedComponent : public Component {
 public:
  // Interface tweens and effects that must run while the game is paused (time scale 0).
  bool ignoreTimeScale = false;

  void OnEnable() override;

 protected:
  friend class AnimationSystem;
  // A resting component has nothing to advance (a stopped animation): the animation phase
  // passes it by without reading it until it is woken again.
  void SetResting(bool resting);
  // One step of the animation phase, with this frame's scaled or unscaled duration.
  virtual void Animate(float deltaTime) = 0;

 private:
  bool registered_ = false;
  bool resting_ = false;
  size_t entry_ = 0;  // its place in the animation phase's list, once registered
  uint64_t enabledFrame_ = 0;
};

class AnimationSystem : public EngineSystem {
 public:
  void OnAnimate() override;
  void Register(AnimatedComponent* component);
  size_t registeredCount() const { return entries_.size(); }

 private:
  friend class AnimatedComponent;
  void SetResting(AnimatedComponent* component, bool resting);

  struct Entry {
    Ref<AnimatedComponent> component;
    bool resting = false;  // kept here so that a resting component is not even read
  };
  std::vector<Entry> entries_;
};

}  // namespace lumora
