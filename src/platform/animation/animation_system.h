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
  // A component whose step is a pose sampled from its own data alone says so: the animation
  // phase then takes the step in three parts. BeginStep (on the main thread, in the list's
  // order) does whatever reads or writes beyond the component and says whether there is a pose
  // to sample; SampleStep works the pose out into the component's own buffers and may run on a
  // worker, beside other components' SampleStep; EndStep (on the main thread, in order again)
  // writes it to the parts. The three together do what Animate does.
  virtual bool samplesPose() const { return false; }
  // Whether BeginStep reads the parts' poses (a first binding takes their rest): the poses
  // of the components before it are then written first.
  virtual bool beginReadsPoses() const { return false; }
  virtual bool BeginStep(float /*deltaTime*/) { return false; }
  virtual void SampleStep() {}
  virtual void EndStep() {}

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
    bool samplesPose = false;
  };
  // Samples the poses begun since the last flush, fanned out over the job pool, then writes
  // them in the list's order.
  void FlushPoses();
  std::vector<Entry> entries_;
  std::vector<AnimatedComponent*> begun_;
};

}  // namespace lumora
