#pragma once
// The visitors' boat at the end of the pier. Its tree:
//   Boat        (Boat, the keeper's trigger over the pier's end, Animation "BoatLoop"); it
//               rests at the pier's landing and never moves itself, so its id is fixed
//     Model     moved by "BoatLoop": sails off south, loops out at sea and comes back
//       Float   rocks on the swell (its own looping animation)
//         Hull, Cabin, Flag, and the passengers on deck (FakeVisitor_0..3, each a visitor
//         figure with its skin manager)
//   Dock        bollards at the pier's end
//   Visitors    where the boat puts the visitors it brings
// The pier's deck itself, built with the world, is cut along its length: the boat's side is the
// visitors' unloading ground ("VisitorOnly"), which meets the boulevard's path where the
// boulevard ends, and the other side the keeper's lane ("Walkable") down to the ring.
#include <glm/glm.hpp>

namespace lumora {

class Boat;
class Scene;

inline constexpr const char* BOAT_OBJECT = "Boat";
inline constexpr const char* VISITORS_OBJECT = "Visitors";
inline constexpr int BOAT_PASSENGERS = 4;
inline constexpr float BOAT_LOOP_SECONDS = 18.0f;
// Where the hull's middle rests from the landing: alongside the pier's end on its west side,
// bow to the south (its model's bow is +x, so a quarter turn), its passengers facing the pier.
inline constexpr glm::vec3 BOAT_BERTH{-3.4f, 0.0f, 0.0f};
inline constexpr float BOAT_BERTH_YAW = 90.0f;

// Builds the boat, its passengers and the visitors' parent, wired to the scene's managers and
// panel (whichever of them exist). Its unique id is fixed from where it rests.
Boat* BuildBoatDock(Scene& scene);

}  // namespace lumora
