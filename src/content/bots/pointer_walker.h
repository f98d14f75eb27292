#pragma once
// Walks the keeper to a world point the way a player does: a finger held down on an empty part
// of the screen and dragged toward the next corner of a path over the walkable mesh. It only
// queues pointer input; the keeper's own drag control does the walking, and the keeper's
// transform is only ever read. It also taps screen points and buttons.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Button;
class PlayerMover;

class PointerWalker : public Component {
 public:
  enum class Status { IDLE, WALKING, ARRIVED, FAILED };

  // Pixels between the anchor and the held finger; any offset walks at full speed, so a short
  // one keeps the finger well inside the screen.
  static constexpr float DRAG_RADIUS = 60.0f;
  // Horizontal distances: to the goal, and to a corner of the path before steering to the next.
  static constexpr float ARRIVAL_DISTANCE = 0.3f;
  static constexpr float CORNER_DISTANCE = 0.25f;
  // Seconds of walking (game time in the normal phase) without getting PROGRESS_STEP closer:
  // first a new plan, at last a failure.
  static constexpr float REPLAN_SECONDS = 1.0f;
  static constexpr float FAIL_SECONDS = 8.0f;
  static constexpr float PROGRESS_STEP = 0.25f;

  // A walk that crosses the helicopter's pad opens the travel panel; a player who is going
  // elsewhere closes it and walks on, and so does the walker unless it is told to leave it open.
  bool closesTravelPanel = true;

  // Starts (or redirects) a walk; the goal may lie off the walkable mesh (a pad for sale).
  void WalkTo(glm::vec3 goal, float arrivalDistance = ARRIVAL_DISTANCE);
  // Lifts a held finger and forgets the walk.
  void Stop();
  Status status() const { return status_; }
  bool walking() const { return status_ == Status::WALKING; }
  // Why the last walk failed.
  const std::string& failure() const { return failure_; }
  glm::vec3 goal() const { return goal_; }

  // A tap: down on the next frame, up on the one after. A held drag is lifted first; a walk
  // goes on once the tap is over.
  void TapScreenPoint(glm::vec2 screen);
  // A tap at the centre of the button's screen rectangle; false (and no tap) when the button is
  // not shown or has no rectangle.
  bool TapButton(const Button& button);
  // The centre of an element's screen rectangle, from its own or its nearest ancestor's.
  static bool ScreenCentre(const Button& button, glm::vec2& centre);

  void Update() override;

 private:
  PlayerMover* Keeper();
  void Plan(glm::vec3 from);
  float RemainingDistance(glm::vec3 from) const;
  void Press();
  void Lift();
  void Lift(glm::vec2 at);
  void Fail(std::string why);
  void CloseStrayTravelPanel();
  glm::vec2 Anchor() const;

  Ref<PlayerMover> keeper_;
  Status status_ = Status::IDLE;
  std::string failure_;
  glm::vec3 goal_{0.0f};
  float arrival_ = ARRIVAL_DISTANCE;

  std::vector<glm::vec3> path_;  // corners still to reach, the goal last
  size_t next_ = 0;
  uint64_t planMeshVersion_ = 0;
  bool planned_ = false;

  // Progress is timed on a clock that runs only while the keeper may walk.
  double walkClock_ = 0;
  double lastProgressAt_ = 0;
  double lastPlanAt_ = 0;
  float bestRemaining_ = 0;

  bool fingerDown_ = false;    // a press of ours is queued or held
  bool pressSeen_ = false;     // and the engine has applied it
  size_t anchorIndex_ = 0;     // which empty screen spot the drag starts on
  uint64_t tapOverFrame_ = 0;  // no drag before this frame: a tap is under way
};

}  // namespace lumora
