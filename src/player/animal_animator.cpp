/*
 * Turns the speed written by the owner into animator flags, in LateUpdate so that a speed set
 * during the same frame's Update is already in. Freeze and UnFreeze act on playback speed instead
 * and leave the flags alone.
 */
#include "player/animal_animator.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"

namespace lumora {

void AnimalAnimator::Awake() {
  animator = GetComponentInChildren<Animator>(true);
  if (animator) initialAnimatorSpeed = animator->speed;
}

void AnimalAnimator::SetBool(const char* name, bool value) {
  // Parameters an animator lacks are skipped, so differing animators can share this code.
  if (animator && animator->HasParameter(name)) animator->SetBool(name, value);
}

void AnimalAnimator::LateUpdate() {
  if (notAbleToRun) {
    SetBool("isWalking", Speed > WALK_THRESHOLD);
    return;
  }
  // The two flags exclude each other: 1.5 walks, 4.0 runs, and exactly 0.1 does neither.
  bool running = Speed > RUN_THRESHOLD;
  SetBool("isWalking", !running && Speed > WALK_THRESHOLD);
  SetBool("isRunning", running);
}

void AnimalAnimator::Sleep() {
  SetBool("isWalking", false);
  SetBool("isRunning", false);
  SetBool("isDead", true);
}

void AnimalAnimator::Freeze() {
  if (animator) animator->speed = 0.0f;
}

void AnimalAnimator::UnFreeze() {
  if (animator) animator->speed = initialAnimatorSpeed;
}

float AnimalAnimator::GetDeathAnimationDuration(ResourceType) const {
  if (!animator) return 0.0f;
  // A matching clip of 1.5 s gives 2.0.
  for (const AnimationClip& clip : animator->clips()) {
    std::string name = clip.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("death") != std::string::npos) return clip.length + DEATH_ANIMATION_EXTRA_SECONDS;
  }
  return 0.0f;
}

}  // namespace lumora
