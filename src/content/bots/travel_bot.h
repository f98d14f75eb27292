#pragma once
// --bot travel: from a new save, once the zoo is ready, walks the keeper onto the helicopter's
// pad, reads the travel panel, picks the savanna and waits for it; there it counts the wild
// animals, walks up to the nearest until it runs, stands until it calms (a hunt that starts
// runs its course), walks back onto the savanna's pad and flies home. One line for each panel it reads (every
// destination usable, locked or hidden), each take-off and each arrival (the frame, and how far the keeper stands from
// the helicopter); the run passes when both trips ended in their scenes with the keeper beside the helicopter.
#include <string>

#include "content/bots/feeding_bot.h"
#include "core/resource_type.h"

namespace lumora {

class TravelBot : public FeedingBot {
 public:
  static constexpr double TRIP_SECONDS = 60.0;       // from the take-off to the scene started
  static constexpr double PANEL_LOOK_SECONDS = 1.5;  // the panel stays open this long, as a player reads it
  static constexpr double HUNT_SECONDS = 30.0;       // a hunt that started may take this long
  static constexpr double ANIMALS_SECONDS = 10.0;    // for the biome's animals to be dealt
  static constexpr double CALM_SECONDS = 15.0;       // for a fleeing animal to calm
  static constexpr float ANIMAL_ARRIVAL = 2.5f;      // near enough to the animal
  static constexpr float BESIDE_HELICOPTER = 9.0f;   // an arrival this close counts as beside it

 protected:
  Routine Run() override;
  // Onto the pad of the scene's helicopter, then off to the destination; on failure, failure_
  // says why.
  Routine FlyTo(SceneType destination);

 private:
  Routine VisitAnAnimal();
};

}  // namespace lumora
