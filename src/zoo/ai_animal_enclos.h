#pragma once
// A pen animal: it strolls to a random spot near it every 15 to 25 seconds and never runs.
// Kept to a pen, its whole body stays inside the fence, whichever way it faces.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Animator;
class GameObject;
class NavMeshAgent;

class AIAnimalEnclos : public Component {
 public:
  static constexpr float WANDER_MAX_RANGE = 6.0f;
  static constexpr float MIN_DELAY_BETWEEN_MOVES = 15.0f;
  static constexpr float MAX_DELAY_BETWEEN_MOVES = 25.0f;
  static constexpr float SAMPLE_DISTANCE = 5.0f;
  // Kept to a pen: the draws tried for a destination, how near the walkable mesh must be to
  // the one drawn, and the slack the body is allowed beyond its room before it is put back.
  static constexpr int PEN_DESTINATION_TRIES = 32;
  static constexpr float PEN_SHORTEST_WALK = 1.0f;  // a stroll a player sees as one
  static constexpr float PEN_SAMPLE_DISTANCE = 0.3f;
  static constexpr float PEN_SLACK = 0.005f;
  static constexpr float PEN_GROUND_REACH = 0.3f;  // how near the walkable mesh counts as under its feet
  static constexpr int PEN_SEARCH_RINGS = 6;
  // Found farther than this beyond its room, it did not swing out: it was placed outside (on
  // the walkway, before its pen's ground was built) and is given a spot of its own in the pen,
  // the farthest from its pen mates of PEN_DESTINATION_TRIES draws.
  static constexpr float PEN_STRAY = 0.25f;
  // How near a pen mate's spot counts as standing on it: a new one placed there is given a spot
  // of its own, and walks end elsewhere while other draws are left.
  static constexpr float PEN_MATE_ROOM = 0.6f;

  Ref<NavMeshAgent> navMeshAgent;
  Ref<Animator> animator;
  float lastMoveTime = 0.0f;
  float delayBetweenMoves = MIN_DELAY_BETWEEN_MOVES;

  // The pen it is kept in: the ground inside the fence, in its parent's (the enclosure's)
  // coordinates, and its body seen from above, in its own frame (facing +z, feet at 0). Its
  // destinations keep the body inside all the way there, and one found beyond (placed before
  // the pen's walkable mesh was built, shouldered by a neighbour, turning near the fence) is
  // put back at once. With no outline it wanders the walkable mesh freely.
  glm::vec2 penMin{0.0f}, penMax{0.0f};
  float penFloor = 0.0f;  // the height of the pen's ground
  std::vector<glm::vec2> bodyOutline;
  float bodyMargin = 0.0f;  // what the walk and idle clips swing beyond the outline at rest

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // A point within WANDER_MAX_RANGE on the horizontal plane, on the walkable mesh; here when
  // none. Kept to a pen: a point of the pen reached in a straight walk with the body inside.
  glm::vec3 RandomDestination() const;

  // Where its feet may stand, facing `yaw` (radians about +y in the parent's frame), for the
  // whole body to be inside the pen; false when a side is too narrow for the body, which leaves
  // only its middle.
  bool FeetRoom(float yaw, glm::vec2& lo, glm::vec2& hi) const;
  bool KeptToPen() const { return !bodyOutline.empty(); }

  // The outline of the animal's drawn parts seen from above, in its own frame, over the poses
  // of its standing and strolling clips: the corners of their convex hull.
  static constexpr int OUTLINE_POSES = 16;
  static std::vector<glm::vec2> BodyOutline(GameObject& animal);

 private:
  void DrawDelay();
  void KeepInPen();
  bool RoomFor(glm::vec2 reachLo, glm::vec2 reachHi, glm::vec2& lo, glm::vec2& hi) const;
  bool PosedRoom(glm::vec2& lo, glm::vec2& hi) const;
  glm::vec3 ToPen(glm::vec3 world) const;
  glm::vec3 FromPen(glm::vec3 local) const;
  float PenYaw() const;
  std::vector<glm::vec2> MateSpots() const;
  glm::vec2 SpotOfItsOwn(glm::vec2 lo, glm::vec2 hi) const;

  // Where it waits, in the pen's coordinates, until its pen's ground is there to stand on.
  bool waiting_ = false;
  glm::vec2 waitSpot_{0.0f};
};

}  // namespace lumora
