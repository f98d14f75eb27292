#pragma once
// A visitor: tours every active enclosure once in random order, stops at each for a few
// seconds and pays its income when the feeder holds food, then strolls to a random point of
// the path network and starts a new tour. A bubble over its head shows how it feels.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace lumora {

class Animator;
class Boat;
class Collider;
class Enclos;
class GameObject;
class NavMeshAgent;
class VisitorEmojiPlayer;

class Visitor : public Component {
 public:
  static constexpr float WAITING_TIME_BETWEEN_WAYPOINTS = 3.0f;
  static constexpr float WAITING_TIME_IN_ENCLOS = 3.0f;
  static constexpr float PAYMENT_DELAY = 1.0f;
  static constexpr float WAYPOINT_SPREAD = 0.66f;
  static constexpr float ARRIVAL_DISTANCE = 0.25f;  // horizontal
  // A visitor kept from its exact point (others standing there) that has stayed this close
  // for this long has arrived all the same.
  static constexpr float NEAR_ARRIVAL_DISTANCE = 1.5f;
  static constexpr float NEAR_ARRIVAL_SECONDS = 5.0f;
  static constexpr float WALKING_VELOCITY = 3.0f;  // the animator's "velocity" while walking

  // Set in the scene; startDelay is set by the boat before the component is enabled.
  Ref<VisitorEmojiPlayer> emojiPlayer;
  float startDelay = 0.0f;

  Ref<NavMeshAgent> agent;
  Ref<Animator> animator;
  std::vector<Ref<GameObject>> visitedEnclosures;
  Ref<Enclos> lastEnclosureVisited;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  glm::vec3 DefineNextDestination();
  // Sends the visitor to this point now; its tour goes on from there.
  void SetDestination(glm::vec3 destination);

  // Seen by tests and benchmarks: stops finished so far.
  int completedStops() const { return completedStops_; }

 private:
  Routine Tour(std::optional<glm::vec3> first);
  Routine Walk(glm::vec3 destination);
  // The wait at the point reached; at an enclosure, the payment when its animals are fed.
  Routine StayAtPoint();
  Routine PayGoldsToEnclosure(int golds);

  // The visitor's own ground: where its agent may walk.
  int WalkableAreas() const;
  // The enclosure joins this tour and is judged at the next stop.
  void SeeEnclosure(Enclos& enclos);

  RoutineId tour_{};
  bool ashore_ = false;  // its start-up is done
  Ref<Boat> boat_;
  std::vector<Ref<Enclos>> standingIn_;  // the enclosures whose trigger volume holds the visitor
  int completedStops_ = 0;
};

}  // namespace lumora
