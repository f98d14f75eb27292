#pragma once
// Drives an animal's walk, run and sleep from the speed its owner sets every frame: a wild
// animal in a biome or one wandering in a pen. Freezing holds the pose (a dart in the air);
// sleeping is the stun.
#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Animator;

class AnimalAnimator : public Component {
 public:
  static constexpr float WALK_THRESHOLD = 0.1f;
  static constexpr float RUN_THRESHOLD = 1.55f;
  static constexpr float DEATH_ANIMATION_EXTRA_SECONDS = 0.5f;

  // Set in the scene: a species without a run animation only ever walks.
  bool notAbleToRun = false;
  // Set from outside every frame.
  float Speed = 0.0f;

  Ref<Animator> animator;  // the first animator among the object's children
  float initialAnimatorSpeed = 1.0f;

  void Awake() override;
  void LateUpdate() override;

  void Sleep();
  void Freeze();
  void UnFreeze();
  // The first clip whose name holds "death" (in any case): its length plus half a second; 0
  // without one. The species is not used.
  float GetDeathAnimationDuration(ResourceType resourceType) const;

 private:
  void SetBool(const char* name, bool value);
};

}  // namespace lumora
