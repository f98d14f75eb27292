#pragma once
// An animator: a state machine over clips, driven by float, bool and trigger parameters.
// Each frame it advances the current state's clip by the frame time x the animator's `speed`
// x the state's speed (and its speed parameter, when it has one), takes the first transition
// whose conditions hold, and poses the parts. Parts that some clip animates but the current
// one does not go back to the pose they had when the animator first bound them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_system.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // a bool or trigger reads non-zero as true
};

enum class ConditionMode {
  If,       // bool true, or trigger set
  IfNot,    // bool false
  Greater,  // float above the threshold
  Less,     // float below the threshold
};

struct AnimatorCondition {
  std::string parameter{};
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string destination{};  // a state name
  std::vector<AnimatorCondition> conditions{};
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state
  float duration = 0.0f;  // seconds of cross-fade
};

struct AnimatorState {
  std::string name{};
  std::string clip{};  // empty: a state without motion
  float speed = 1.0f;
  std::string speedParameter{};  // a float parameter multiplying the speed, when set
  std::vector<AnimatorTransition> transitions{};
};

// What an animator plays: its parameters, clips and states. Built by content, once per model.
struct AnimatorController {
  std::vector<AnimatorParameter> parameters{};
  std::vector<AnimationClip> clips{};
  std::vector<AnimatorState> states{};
  std::vector<AnimatorTransition> anyStateTransitions{};  // never to the state already playing
  std::string defaultState{};                             // empty: the first state
};

struct AnimatorStateInfo {
  std::string_view name;
  float length = 0.0f;          // seconds of the state's clip
  double normalizedTime = 0.0;  // 1 per pass of the clip; keeps growing while it loops
  bool loop = false;
};

class Animator : public AnimatedComponent {
 public:
  Animator() = default;
  explicit Animator(AnimatorController c) : controller_(std::move(c)) { Reset(); }

  float speed = 1.0f;  // playback speed; 0 freezes the pose

  void SetController(AnimatorController c);
  const AnimatorController& controller() const { return controller_; }

  // Unknown names and wrong types are said once in the log and change nothing.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  const std::vector<AnimationClip>& clips() const { return controller_.clips; }
  const AnimationClip* FindClip(std::string_view name) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  float GetCurrentClipLength() const;
  bool IsInState(std::string_view name) const;
  bool IsInTransition() const { return fadeDuration_ > 0.0f; }

  // Jumps to a state at a normalized time (no cross-fade).
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Resolves the parts again (after the model under the animator was rebuilt).
  void Rebind();

 protected:
  void Animate(float deltaTime) override;
  bool samplesPose() const override { return true; }
  bool beginReadsPoses() const override { return !bound_; }
  // The state machine and its clock; true when there is a pose to sample.
  bool BeginStep(float deltaTime) override;
  // The pose of the current state, cross-faded from the one before: clip data alone.
  void SampleStep() override;
  // The pose onto the parts.
  void EndStep() override;

 private:
  struct Value {
    AnimatorParameterType type;
    float value;
  };
  struct Channel {
    Ref<GameObject> target;
    TrackProperty property;
    glm::vec3 restVector{0.0f};
    glm::quat restRotation{1, 0, 0, 0};
  };
  // A transition with its names looked up once: the destination state and, per condition, the
  // parameter it reads (-1 where there is none).
  struct Links {
    int destination = -1;
    std::vector<int> parameters{};
  };
  struct PoseValue {
    glm::vec3 vector{0.0f};
    glm::quat rotation{1, 0, 0, 0};
  };

  void Reset();
  void Bind();
  Value* FindValue(std::string_view name, AnimatorParameterType type, const char* op);
  const Value* FindValue(std::string_view name) const;
  int FindState(std::string_view name) const;
  const AnimationClip* StateClip(int state) const;
  double StateSpeed(int state) const;
  Links Link(const AnimatorTransition& t) const;
  bool ConditionsHold(const AnimatorTransition& t, const Links& links, double normalizedTime) const;
  void TakeTransition(const AnimatorTransition& t, int destination);
  bool TryTransitions();
  void SamplePose(int state, double time, std::vector<PoseValue>& pose) const;

  AnimatorController controller_;
  std::vector<Value> values_;   // parallel to controller_.parameters
  std::vector<int> clipIndex_;  // per state: index in controller_.clips, or -1
  // Per state: the float parameter that multiplies its speed, NO_SPEED_PARAMETER, or -1 when
  // the named one is missing or not a float (it then reads as 0).
  std::vector<int> speedParameter_;
  std::vector<std::vector<Links>> transitionLinks_;  // per state, per transition
  std::vector<Links> anyStateLinks_;
  std::vector<Channel> channels_;
  std::vector<std::vector<int>> trackChannel_;  // per clip, per track: channel index or -1
  bool bound_ = false;
  int current_ = -1;
  double time_ = 0.0;  // seconds into the current state
  int previous_ = -1;  // the state being faded out
  double previousTime_ = 0.0;
  float fadeDuration_ = 0.0f;
  double fadeElapsed_ = 0.0;
  std::vector<PoseValue> pose_, fadePose_;
};

}  // namespace lumora
