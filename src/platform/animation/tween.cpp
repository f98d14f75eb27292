/*
 * Drives one property of an object, or a float callback, from a start value to a goal. The static
 * makers add the component and the setters return it, so calls chain. Animate uses up the delay,
 * captures the start value, then turns elapsed time into a whole pass number and a fraction for
 * ApplyPass. Finish writes the end value and removes the tween; done_ keeps Animate and Kill from
 * ending it twice.
 */
#include "platform/animation/tween.h"

#include <cassert>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace lumora {
namespace {

// Frame times are floats: sixty of them make a second only to within a few ulps.
constexpr double PASS_EPSILON = 1e-6;

Tween* Make(GameObject* target, Tween::Property property, glm::vec3 to, glm::quat toRotation, float duration) {
  assert(target && "a tween needs a target object to belong to");
  return target->AddComponent<Tween>(property, to, toRotation, duration);
}

// Scales the rotation's angle by k about its own axis: a quarter turn with k = 3 gives 270
// degrees. A near-zero angle has no usable axis, so it yields the identity.
glm::quat Power(glm::quat q, double k) {
  float angle = glm::angle(q);
  if (angle < 1e-6f) return glm::quat(1, 0, 0, 0);
  return glm::angleAxis(static_cast<float>(angle * k), glm::axis(q));
}

}  // namespace

Tween* Tween::MoveLocal(GameObject* target, glm::vec3 to, float duration) {
  return Make(target, Property::LocalPosition, to, {1, 0, 0, 0}, duration);
}
Tween* Tween::Move(GameObject* target, glm::vec3 worldTo, float duration) {
  return Make(target, Property::Position, worldTo, {1, 0, 0, 0}, duration);
}
Tween* Tween::Scale(GameObject* target, glm::vec3 to, float duration) {
  return Make(target, Property::LocalScale, to, {1, 0, 0, 0}, duration);
}
Tween* Tween::RotateLocal(GameObject* target, glm::quat to, float duration) {
  return Make(target, Property::LocalRotation, glm::vec3(0.0f), to, duration);
}
Tween* Tween::Rotate(GameObject* target, glm::quat worldTo, float duration) {
  return Make(target, Property::Rotation, glm::vec3(0.0f), worldTo, duration);
}

Tween* Tween::Float(GameObject* owner, float from, float to, float duration, std::function<void(float)> onValue) {
  Tween* t = Make(owner, Property::Float, glm::vec3(to, 0, 0), {1, 0, 0, 0}, duration);
  // CaptureStart leaves from_ alone for a Float tween, so it has to be set here.
  t->from_ = glm::vec3(from, 0, 0);
  t->onValue_ = std::move(onValue);
  return t;
}

int Tween::KillAll(GameObject* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (Tween* t : target->GetComponents<Tween>()) {
    if (t->done_) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

Tween::Tween(Property property, glm::vec3 to, glm::quat toRotation, float duration)
    : property_(property), to_(to), toRotation_(toRotation), duration_(duration) {}

Tween* Tween::SetEase(Ease e) {
  ease_ = e;
  return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
  // Any negative count becomes -1, which means endless; 0 becomes one pass.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return this;
}

Tween* Tween::SetDelay(float seconds) {
  delayLeft_ = std::max(seconds, 0.0f);
  return this;
}

Tween* Tween::SetIgnoreTimeScale(bool ignore) {
  ignoreTimeScale = ignore;
  return this;
}

Tween* Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return this;
}

void Tween::Kill(bool complete) {
  if (done_) return;
  if (complete) {
    // A tween still in its delay has no start value yet, and ApplyFinal needs one for Yoyo and
    // Incremental.
    if (!started_) CaptureStart();
    started_ = true;
    Finish();
    return;
  }
  done_ = true;
  Destroy(this);
}

void Tween::CaptureStart() {
  Transform& t = transform();
  switch (property_) {
    case Property::LocalPosition: from_ = t.localPosition; break;
    case Property::Position: from_ = t.position(); break;
    case Property::LocalScale: from_ = t.localScale; break;
    case Property::LocalRotation: fromRotation_ = t.localRotation; break;
    case Property::Rotation: fromRotation_ = t.rotation(); break;
    case Property::Float: break;  // given when made
  }
}

void Tween::Write(glm::vec3 value, glm::quat rotation) {
  Transform& t = transform();
  switch (property_) {
    case Property::LocalPosition: t.localPosition = value; break;
    case Property::Position: t.SetPosition(value); break;
    case Property::LocalScale: t.localScale = value; break;
    case Property::LocalRotation: t.localRotation = rotation; break;
    case Property::Rotation: t.SetRotation(rotation); break;
    case Property::Float:
      if (onValue_) onValue_(value.x);
      break;
  }
}

// pass counts from 0. Yoyo mirrors the fraction on odd passes: pass 1 at 0.25 is eased at 0.75.
// Incremental shifts the start by whole deltas: going from 2 to 5, pass 2 starts at 8 and writes
// 9.5 when e is 0.5.
void Tween::ApplyPass(double pass, double fraction) {
  bool backward = loopType_ == LoopType::Yoyo && static_cast<long long>(pass) % 2 == 1;
  float e = Evaluate(ease_, static_cast<float>(backward ? 1.0 - fraction : fraction));
  double shift = loopType_ == LoopType::Incremental ? pass : 0.0;
  glm::vec3 delta = to_ - from_;
  glm::vec3 a = from_ + delta * static_cast<float>(shift);
  glm::quat turn = toRotation_ * glm::inverse(fromRotation_);
  glm::quat ra = Power(turn, shift) * fromRotation_;
  Write(a + delta * e, glm::slerp(ra, turn * ra, e));
}

// An endless tween can get here through Kill or a zero duration, and counts as one pass. An even
// number of Yoyo passes ends back at the start; three Incremental passes from 2 to 5 end at 11.
void Tween::ApplyFinal() {
  int passes = loops_ < 0 ? 1 : loops_;
  switch (loopType_) {
    case LoopType::Restart: Write(to_, toRotation_); break;
    case LoopType::Yoyo:
      if (passes % 2 == 1) {
        Write(to_, toRotation_);
      } else {
        Write(from_, fromRotation_);
      }
      break;
    case LoopType::Incremental: {
      glm::quat turn = toRotation_ * glm::inverse(fromRotation_);
      Write(from_ + (to_ - from_) * static_cast<float>(passes), Power(turn, passes) * fromRotation_);
      break;
    }
  }
}

void Tween::Finish() {
  ApplyFinal();
  done_ = true;
  complete_ = true;
  completedLoops_ = loops_ < 0 ? completedLoops_ + 1 : loops_;
  // The callback may start a new tween on this object or destroy it: nothing of this runs after.
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  Destroy(this);
  if (callback) callback();
}

void Tween::Animate(float deltaTime) {
  if (done_) return;
  double dt = deltaTime;
  if (delayLeft_ > 0.0) {
    delayLeft_ -= dt;
    if (delayLeft_ > PASS_EPSILON) return;
    // The part of the frame past the delay goes to the motion: 0.1 s of delay left and a 0.25 s
    // frame give dt = 0.15.
    dt = std::max(0.0, -delayLeft_);
    delayLeft_ = 0.0;
  }
  // Read after the delay, so the tween starts from wherever the object is by then.
  if (!started_) {
    CaptureStart();
    started_ = true;
  }
  // Without this the division below would be by zero.
  if (duration_ <= 0.0f) {
    Finish();
    return;
  }
  elapsed_ += dt;
  double passes = elapsed_ / duration_;
  double nearest = std::round(passes);
  // Snapping lets a pass that has reached 0.9999998 end now instead of one frame later.
  if (std::abs(passes - nearest) < PASS_EPSILON) passes = nearest;
  if (loops_ > 0 && passes >= loops_) {
    Finish();
    return;
  }
  double whole = std::floor(passes);
  completedLoops_ = static_cast<int>(whole);
  ApplyPass(whole, passes - whole);
}

}  // namespace lumora
