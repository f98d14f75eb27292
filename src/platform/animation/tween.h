#pragma once
// The value-interpolation facility. A tween moves one property of its target object (local or
// world position, scale, rotation) or a float handed to a callback, from where it is when the
// tween starts to a goal, over a duration, along an ease curve; it may wait a delay first and
// repeat in one of three loop modes. A tween is a component of its target, so it dies with it;
// keep a Ref<Tween> to reach it later. It removes itself when it completes or is killed.
//
//   Tween::Move(icon, target, 0.6f)->SetEase(Ease::OutBack)->OnComplete([=] { ... });
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animation_system.h"
#include "platform/animation/ease.h"

namespace lumora {

class GameObject;

enum class LoopType {
  Restart,      // every pass runs from the start to the goal
  Yoyo,         // back and forth: odd passes run from the goal back to the start
  Incremental,  // every pass starts where the last one ended and goes as far again
};

class Tween : public AnimatedComponent {
 public:
  enum class Property { LocalPosition, Position, LocalScale, LocalRotation, Rotation, Float };

  static Tween* MoveLocal(GameObject* target, glm::vec3 to, float duration);
  static Tween* Move(GameObject* target, glm::vec3 worldTo, float duration);
  static Tween* Scale(GameObject* target, glm::vec3 to, float duration);
  static Tween* RotateLocal(GameObject* target, glm::quat to, float duration);
  static Tween* Rotate(GameObject* target, glm::quat worldTo, float duration);
  // A float from `from` to `to`, handed to onValue every frame; owner is what it dies with.
  static Tween* Float(GameObject* owner, float from, float to, float duration, std::function<void(float)> onValue);
  // Kills every tween on the object; returns how many there were.
  static int KillAll(GameObject* target, bool complete = false);

  Tween(Property property, glm::vec3 to, glm::quat toRotation, float duration);

  Tween* SetEase(Ease e);
  // loops: the number of passes (1 by default), -1 for ever.
  Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween* SetDelay(float seconds);
  Tween* SetIgnoreTimeScale(bool ignore = true);
  // Runs once, after the last pass has put the property on its final value.
  Tween* OnComplete(std::function<void()> callback);

  // Stops the tween where it is; with complete, jumps to the final value and calls back first.
  void Kill(bool complete = false);

  Property property() const { return property_; }
  float duration() const { return duration_; }
  Ease ease() const { return ease_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  bool isComplete() const { return complete_; }
  bool IsPlaying() const { return started_ && !done_; }
  // Whole passes run so far.
  int completedLoops() const { return completedLoops_; }

 protected:
  void Animate(float deltaTime) override;

 private:
  void CaptureStart();
  void ApplyPass(double pass, double fraction);
  void ApplyFinal();
  void Write(glm::vec3 value, glm::quat rotation);
  void Finish();

  Property property_;
  glm::vec3 from_{0.0f}, to_{0.0f};
  glm::quat fromRotation_{1, 0, 0, 0}, toRotation_{1, 0, 0, 0};
  std::function<void(float)> onValue_;
  std::function<void()> onComplete_;
  float duration_;
  double delayLeft_ = 0.0;
  Ease ease_ = Ease::Linear;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  double elapsed_ = 0.0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool done_ = false;
  bool complete_ = false;
};

}  // namespace lumora
