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
  entries_.push_back({component, component->resting_, component->samplesPose()});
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
    const float deltaTime = c->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    // Sampling poses reads nothing another component's step writes and writes nothing another
    // reads, so a run of them is sampled at once; anything else (a tween's callback, a first
    // binding reading rest poses) sees every pose before it written, as when each step was
    // taken whole.
    if (!entries_[i].samplesPose) {
      FlushPoses();
      c->Animate(deltaTime);
      continue;
    }
    if (c->beginReadsPoses()) FlushPoses();
    if (c->BeginStep(deltaTime)) begun_.push_back(c);
  }
  FlushPoses();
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

void AnimationSystem::FlushPoses() {
  if (begun_.empty()) return;
  // Each piece samples into its own components' buffers only. A pose takes about a
  // microsecond, and waking the pool's workers costs more than a thousand of them take on
  // one thread (measured with the visitor bench: a run of 300 poses cost twice as long fanned
  // out), so runs of today's size are sampled on the caller's thread.
  constexpr size_t GRAIN = 2048;
  Engine::Current().jobs().ParallelFor(begun_.size(), GRAIN, [this](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) begun_[k]->SampleStep();
  });
  for (AnimatedComponent* c : begun_) c->EndStep();
  begun_.clear();
}

}  // namespace lumora
