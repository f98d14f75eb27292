/*
 * Runs a state machine over animation clips and blends its poses onto the parts below the object.
 * Reset turns the names in the controller into indices, so the work of each frame needs no search
 * by name except to clear triggers. A step then has three parts: BeginStep advances the times and
 * may change state, SampleStep computes the pose into the component's own buffers, and EndStep
 * writes it to the transforms. Setters only change parameter values; their effect on the state
 * comes at the next BeginStep.
 */
#include "platform/animation/animator.h"

#include <fmt/format.h>

#include <cassert>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace lumora {
namespace {

constexpr double EXIT_TIME_EPSILON = 1e-6;
// Kept apart from -1, which marks a speed parameter that was named but could not be used.
constexpr int NO_SPEED_PARAMETER = -2;

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

void Animator::SetController(AnimatorController c) {
  controller_ = std::move(c);
  Reset();
}

void Animator::Reset() {
  values_.clear();
  // values_ runs parallel to controller_.parameters, and an index into one serves for the other.
  // It is filled before the links below, which are computed as offsets into it.
  for (const AnimatorParameter& p : controller_.parameters) values_.push_back({p.type, p.defaultValue});
  clipIndex_.clear();
  speedParameter_.clear();
  transitionLinks_.clear();
  anyStateLinks_.clear();
  for (const AnimatorState& s : controller_.states) {
    int speedParameter = NO_SPEED_PARAMETER;
    if (!s.speedParameter.empty()) {
      const Value* v = FindValue(s.speedParameter);
      // A missing parameter, or one that is not a float, becomes -1, and StateSpeed then
      // multiplies by 0, so the state stands still.
      speedParameter = v && v->type == AnimatorParameterType::Float ? static_cast<int>(v - values_.data()) : -1;
    }
    speedParameter_.push_back(speedParameter);
    std::vector<Links>& links = transitionLinks_.emplace_back();
    for (const AnimatorTransition& t : s.transitions) links.push_back(Link(t));
    int found = -1;
    for (size_t i = 0; i < controller_.clips.size(); ++i)
      if (controller_.clips[i].name == s.clip) found = static_cast<int>(i);
    if (found < 0 && !s.clip.empty())
      LogOnce(fmt::format("animator-clip:{}", s.clip),
              fmt::format("animator state '{}' plays a clip '{}' that it does not have", s.name, s.clip));
    clipIndex_.push_back(found);
    for ([[maybe_unused]] const AnimatorTransition& t : s.transitions) {
      // Checked in debug builds only, since assert vanishes when NDEBUG is defined.
      assert((t.hasExitTime || !t.conditions.empty()) &&
             "an animator transition needs conditions or an exit time, or it fires every frame");
      assert(FindState(t.destination) >= 0 && "an animator transition goes to a state the controller does not have");
    }
  }
  for (const AnimatorTransition& t : controller_.anyStateTransitions) {
    assert(!t.conditions.empty() && "a transition from any state needs conditions");
    anyStateLinks_.push_back(Link(t));
  }
  // An unknown or empty default state falls back to the first one, as max(0, -1) is 0. With no
  // states current_ stays -1, and BeginStep does nothing.
  current_ = controller_.states.empty() ? -1 : std::max(0, FindState(controller_.defaultState));
  time_ = 0.0;
  previous_ = -1;
  fadeDuration_ = 0.0f;
  fadeElapsed_ = 0.0;
  // Binding waits for the next BeginStep, so a controller can be set before the parts are in
  // place.
  bound_ = false;
}

// ---- parameters ------------------------------------------------------------------------

Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type, const char* op) {
  // The lookup for setters: a wrong type or an unknown name is logged and gives nullptr, so the
  // setter leaves every value as it was. The overload without a type is silent, and the getters
  // built on it return 0 or false instead.
  for (size_t i = 0; i < controller_.parameters.size(); ++i) {
    const AnimatorParameter& p = controller_.parameters[i];
    if (p.name != name) continue;
    if (p.type == type) return &values_[i];
    LogOnce(
        fmt::format("animator-type:{}:{}", p.name, op),
        fmt::format("animator parameter '{}' is a {}, not a {} ({})", p.name, TypeName(p.type), TypeName(type), op));
    return nullptr;
  }
  LogOnce(fmt::format("animator-param:{}", name), fmt::format("animator on '{}' has no parameter '{}' ({})",
                                                              gameObject() ? gameObject()->name : "?", name, op));
  return nullptr;
}

const Animator::Value* Animator::FindValue(std::string_view name) const {
  for (size_t i = 0; i < controller_.parameters.size(); ++i)
    if (controller_.parameters[i].name == name) return &values_[i];
  return nullptr;
}

bool Animator::HasParameter(std::string_view name) const { return FindValue(name) != nullptr; }

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = FindValue(name, AnimatorParameterType::Float, "SetFloat")) v->value = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Value* v = FindValue(name);
  return v && v->type == AnimatorParameterType::Float ? v->value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = FindValue(name, AnimatorParameterType::Bool, "SetBool")) v->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const Value* v = FindValue(name);
  return v && v->type == AnimatorParameterType::Bool && v->value != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  // The trigger stays set until a transition that names it is taken or ResetTrigger clears it, so
  // one set early is not lost.
  if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "SetTrigger")) v->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->value = 0.0f;
}

// ---- states ----------------------------------------------------------------------------

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < controller_.states.size(); ++i)
    if (controller_.states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Gives nullptr for a state without a clip as well as for an index out of range; callers treat
// both as having no pose of their own.
const AnimationClip* Animator::StateClip(int state) const {
  if (state < 0 || state >= static_cast<int>(clipIndex_.size()) || clipIndex_[state] < 0) return nullptr;
  return &controller_.clips[clipIndex_[state]];
}

double Animator::StateSpeed(int state) const {
  double k = controller_.states[state].speed;
  int p = speedParameter_[state];
  if (p != NO_SPEED_PARAMETER) k *= p >= 0 ? values_[p].value : 0.0f;
  return k;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
  for (const AnimationClip& c : controller_.clips)
    if (c.name == name) return &c;
  return nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  if (current_ < 0) return {};
  const AnimationClip* c = StateClip(current_);
  AnimatorStateInfo info;
  info.name = controller_.states[current_].name;
  info.length = c ? c->length : 0.0f;
  // Not wrapped, so a loop counts its rounds: 5 s into a clip of 2 s is 2.5. A state without a
  // length reports 1.0, as if finished, which lets an exit time of up to 1 pass at once.
  info.normalizedTime = info.length > 0.0f ? time_ / info.length : 1.0;
  info.loop = c && c->looping();
  return info;
}

float Animator::GetCurrentClipLength() const { return GetCurrentAnimatorStateInfo().length; }

bool Animator::IsInState(std::string_view name) const {
  return current_ >= 0 && controller_.states[current_].name == name;
}

// Cuts straight to the state and drops any fade under way. The start is a fraction of the clip:
// 0.5 of a clip of 2 s begins at 1 s. An unknown state is logged and leaves the current one
// playing.
void Animator::Play(std::string_view state, float normalizedTime) {
  int s = FindState(state);
  if (s < 0) {
    LogOnce(fmt::format("animator-state:{}", state), fmt::format("animator has no state '{}' to play", state));
    return;
  }
  current_ = s;
  const AnimationClip* c = StateClip(s);
  time_ = c ? static_cast<double>(normalizedTime) * c->length : 0.0;
  previous_ = -1;
  fadeDuration_ = 0.0f;
  fadeElapsed_ = 0.0;
}

// Resolves a transition's names once. The parameter indices keep the order of the conditions, with
// -1 for an unknown name, because ConditionsHold walks both lists together.
Animator::Links Animator::Link(const AnimatorTransition& t) const {
  Links links{FindState(t.destination), {}};
  for (const AnimatorCondition& c : t.conditions) {
    const Value* v = FindValue(c.parameter);
    links.parameters.push_back(v ? static_cast<int>(v - values_.data()) : -1);
  }
  return links;
}

bool Animator::ConditionsHold(const AnimatorTransition& t, const Links& links, double normalizedTime) const {
  // The tolerance keeps rounding in the summed frame times from delaying an exit by a frame: with
  // an exit time of 1, a normalized time of 0.9999995 already passes.
  if (t.hasExitTime && normalizedTime < t.exitTime - EXIT_TIME_EPSILON) return false;
  for (size_t i = 0; i < t.conditions.size(); ++i) {
    const AnimatorCondition& c = t.conditions[i];
    // A condition on an unknown parameter blocks the transition for good.
    if (links.parameters[i] < 0) return false;
    const Value* v = &values_[links.parameters[i]];
    bool holds = false;
    switch (c.mode) {
      // Bools and triggers are stored as 0 or 1, so the same test serves both.
      case ConditionMode::If: holds = v->value != 0.0f; break;
      case ConditionMode::IfNot: holds = v->value == 0.0f; break;
      case ConditionMode::Greater: holds = v->value > c.threshold; break;
      case ConditionMode::Less: holds = v->value < c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::TakeTransition(const AnimatorTransition& t, int destination) {
  // Uses up just the triggers this transition names; bools, floats and other triggers keep their
  // values.
  for (const AnimatorCondition& c : t.conditions)
    for (size_t i = 0; i < controller_.parameters.size(); ++i)
      if (controller_.parameters[i].name == c.parameter && values_[i].type == AnimatorParameterType::Trigger)
        values_[i].value = 0.0f;
  // The old state and its time must be saved before current_ and time_ are overwritten. If a fade
  // is already running, its source is dropped and the state it was fading to becomes the new
  // source. Without a duration nothing is kept and the change is immediate.
  previous_ = t.duration > 0.0f ? current_ : -1;
  previousTime_ = time_;
  fadeDuration_ = t.duration > 0.0f ? t.duration : 0.0f;
  fadeElapsed_ = 0.0;
  current_ = destination;
  time_ = 0.0;
}

// Takes at most one transition per call. Those from any state go first, and within each list the
// earliest that holds wins, so the order in the controller is the priority.
bool Animator::TryTransitions() {
  double normalized = GetCurrentAnimatorStateInfo().normalizedTime;
  for (size_t i = 0; i < controller_.anyStateTransitions.size(); ++i) {
    const AnimatorTransition& t = controller_.anyStateTransitions[i];
    int to = anyStateLinks_[i].destination;
    // Skipping the current state keeps a condition that remains true from restarting it at each
    // step.
    if (to >= 0 && to != current_ && ConditionsHold(t, anyStateLinks_[i], normalized)) {
      TakeTransition(t, to);
      return true;
    }
  }
  const auto& transitions = controller_.states[current_].transitions;
  const auto& links = transitionLinks_[current_];
  for (size_t i = 0; i < transitions.size(); ++i) {
    int to = links[i].destination;
    if (to < 0 || !ConditionsHold(transitions[i], links[i], normalized)) continue;
    TakeTransition(transitions[i], to);
    return true;
  }
  return false;
}

// ---- pose ------------------------------------------------------------------------------

void Animator::Bind() {
  // Channels hold one entry for each distinct pair of part and property over all clips, and
  // trackChannel_ maps each clip's tracks to them. Two clips that turn the same part thus share a
  // channel, which is what lets their poses be blended entry by entry.
  bound_ = true;
  channels_.clear();
  trackChannel_.assign(controller_.clips.size(), {});
  for (size_t ci = 0; ci < controller_.clips.size(); ++ci) {
    const AnimationClip& clip = controller_.clips[ci];
    for (const AnimationTrack& track : clip.tracks) {
      Transform* part = FindPath(transform(), track.path);
      if (!part) {
        LogOnce(fmt::format("animator-path:{}:{}", gameObject()->name, track.path),
                fmt::format("clip '{}' under '{}' animates '{}', which is not there", clip.name, gameObject()->name,
                            track.path));
        // The placeholder keeps the map in step with the clip's tracks; SamplePose skips it.
        trackChannel_[ci].push_back(-1);
        continue;
      }
      int found = -1;
      for (size_t k = 0; k < channels_.size(); ++k)
        if (channels_[k].target.Get() == part->gameObject() && channels_[k].property == track.property)
          found = static_cast<int>(k);
      if (found < 0) {
        found = static_cast<int>(channels_.size());
        // The part's values at this moment become the rest pose, so binding must come before this
        // animator has moved the part.
        channels_.push_back({part->gameObject(), track.property,
                             track.property == TrackProperty::LocalScale ? part->localScale : part->localPosition,
                             part->localRotation});
      }
      trackChannel_[ci].push_back(found);
    }
  }
}

// The next BeginStep looks the parts up again and takes their values at that time as the new rest
// pose.
void Animator::Rebind() { bound_ = false; }

void Animator::SamplePose(int state, double time, std::vector<PoseValue>& pose) const {
  pose.resize(channels_.size());
  // Starting from rest means that a channel the clip does not animate returns to its rest value
  // instead of keeping what the last state left there. A state without a clip yields the rest pose
  // as a whole.
  for (size_t k = 0; k < channels_.size(); ++k) pose[k] = {channels_[k].restVector, channels_[k].restRotation};
  const AnimationClip* clip = StateClip(state);
  if (!clip) return;
  float t = clip->WrapTime(time);
  const auto& map = trackChannel_[clipIndex_[state]];
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    int k = map[i];
    if (k < 0) continue;
    glm::vec3 v = clip->tracks[i].Sample(t);
    if (clip->tracks[i].property == TrackProperty::LocalRotation) {
      pose[k].rotation = EulerDegreesToQuat(v);
    } else {
      pose[k].vector = v;
    }
  }
}

void Animator::SampleStep() {
  SamplePose(current_, time_, pose_);
  if (previous_ >= 0) {
    SamplePose(previous_, previousTime_, fadePose_);
    // The duration is above 0 whenever previous_ is set, so the division is sound. At 0.1 s of a
    // 0.4 s fade w is 0.25: a quarter of the new state and three quarters of the old.
    float w = static_cast<float>(fadeElapsed_ / fadeDuration_);
    for (size_t k = 0; k < pose_.size(); ++k) {
      pose_[k].vector = glm::mix(fadePose_[k].vector, pose_[k].vector, w);
      pose_[k].rotation = glm::slerp(fadePose_[k].rotation, pose_[k].rotation, w);
    }
  }
}

void Animator::EndStep() {
  for (size_t k = 0; k < channels_.size(); ++k) {
    GameObject* part = channels_[k].target.Get();
    // A part that has gone since binding is skipped, while its channel stays so that the indices
    // still match.
    if (!part) continue;
    Transform& t = part->transform;
    switch (channels_[k].property) {
      case TrackProperty::LocalPosition: t.localPosition = pose_[k].vector; break;
      case TrackProperty::LocalRotation: t.localRotation = pose_[k].rotation; break;
      case TrackProperty::LocalScale: t.localScale = pose_[k].vector; break;
    }
  }
}

void Animator::Animate(float deltaTime) {
  if (!BeginStep(deltaTime)) return;
  SampleStep();
  EndStep();
}

bool Animator::BeginStep(float deltaTime) {
  if (current_ < 0) return false;
  if (!bound_) Bind();
  double step = static_cast<double>(deltaTime) * speed;
  time_ += step * StateSpeed(current_);
  if (previous_ >= 0) {
    // The old state keeps moving while it fades out, at its own speed.
    previousTime_ += step * StateSpeed(previous_);
    // The fade follows the animator's speed but not that of either state: at speed 2 a fade of 0.4
    // s lasts 0.2 s.
    fadeElapsed_ += step;
    if (fadeElapsed_ >= fadeDuration_ - EXIT_TIME_EPSILON) {
      previous_ = -1;
      fadeDuration_ = 0.0f;
      fadeElapsed_ = 0.0;
    }
  }
  // Runs after the times advance, so an exit time reached in this step takes effect at once. The
  // new state then starts at 0 with a fade weight of 0, and the first pose of a timed transition
  // is still wholly the old state's.
  TryTransitions();
  return true;
}

}  // namespace lumora
