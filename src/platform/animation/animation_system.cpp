#include "platform/animation/animation_system.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace lumora {

void AnimatedComponent::OnEnable() {
  enabledFrame_ = Time::frameCount();
  if (registered_) return;
  registered_ = true;
  Engine::Current().animation().Register(this);
}

void AnimatedComponent::SetResting(bool resting) {
  resting_ = resting;
  if (registered_) Engine::Current().animation().SetResting(this, resting);
}

void AnimationSystem::SetResting(AnimatedComponent* component, bool resting) {
  if (component->entry_ < entries_.size() && entries_[component->entry_].component == component)
    entries_[component->entry_].resting = resting;
}

void AnimationSystem::Register(AnimatedComponent* component) {
  component->entry_ = entries_.size();
  entries_.push_back({component, component->resting_});
}

void AnimationSystem::OnAnimate() {
  const TimeState& time = Engine::Current().time();
  // By index: an advance may enable new components (a completion callback starting a tween),
  // which are appended and wait for the next frame anyway.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].resting) continue;
    AnimatedComponent* c = entries_[i].component.Get();
    if (!c || !c->isActiveAndEnabled() || c->enabledFrame_ >= time.frameCount) continue;
    c->Animate(c->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
  }
  // Gone components leave the list; the ones after them learn their new place.
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    AnimatedComponent* c = entries_[i].component.Get();
    if (!c) continue;
    if (kept != i) {
      entries_[kept] = entries_[i];
      c->entry_ = kept;
    }
    ++kept;
  }
  entries_.resize(kept);
}

}  // namespace lumora
