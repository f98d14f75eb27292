#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace lumora {

void AnimatedComponent::OnEnable() {
  enabledFrame_ = Time::frameCount();
  if (registered_) return;
  registered_ = true;
  Engine::Current().animation().Register(this);
}

void AnimationSystem::Register(AnimatedComponent* component) { entries_.emplace_back(component); }

void AnimationSystem::OnAnimate() {
  const TimeState& time = Engine::Current().time();
  // By index: an advance may enable new components (a completion callback starting a tween),
  // which are appended and wait for the next frame anyway.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    AnimatedComponent* c = entries_[i].Get();
    if (!c || !c->isActiveAndEnabled() || c->enabledFrame_ >= time.frameCount) continue;
    c->Animate(c->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
  }
  std::erase_if(entries_, [](const Ref<AnimatedComponent>& r) { return !r; });
}

}  // namespace lumora
