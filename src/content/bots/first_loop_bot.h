#pragma once
// --bot first-loop: a new player's whole first loop, by pointer alone and without a debug key.
// It flies to the savanna and catches an elephant (walks up until it shows its ring, taps it,
// lifts a finger to throw the dart, walks into the sleeping animal), flies home, puts the
// elephant into its enclosure and rubs the feeder full, takes the boat's free upgrade, lets
// the visitors pay and claims at the money table until the gold covers the cheapest pad, and
// walks onto that pad until it is bought. One line per step with the game time, a last line
// with the whole run's game and wall time; it passes once the pad is bought.
#include <chrono>

#include "content/bots/economy_bot.h"

namespace lumora {

class FirstLoopBot : public EconomyBot {
 public:
  static constexpr int HUNT_ATTEMPTS = 6;        // darts before the run gives up
  static constexpr double HUNT_SECONDS = 30.0;   // from a tap to the keeper free again
  static constexpr double EARN_SECONDS = 900.0;  // for the visitors to pay for a pad
  static constexpr float ZONE_APPROACH = 4.0f;   // the walk's goal short of the animal

 protected:
  void Start() override;
  Routine Run() override;
  // Each step on its own, on failure with failure_ saying why. In a biome: an elephant darted
  // and collected.
  Routine CatchAnElephant();
  // Onto the pier, the free visitors' upgrade (nothing when it is taken already), the panel closed.
  Routine TakeTheFreeBatch();
  // At the money table until the gold reaches the price.
  Routine EarnFor(int price);
  void Step(const std::string& what) const;
  // "G s of game time and W s of wall time (R times real time)" since the bot started.
  std::string GameAndWallTime() const;

  std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace lumora
