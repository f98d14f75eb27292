#pragma once
// --bot economy: from a new save, makes every kind of move of value the zoo has, by pointer
// and keys alone. It feeds the elephants as the feeding bot does (an animal into the pen, a
// feeder filled). At the boat it buys three upgrades: the free batch, a second batch and
// speed. Back at the gate it lets the visitors pay and claims the pile at the money table,
// then claims it again from the panel, where it also buys a feeder upgrade and adds a second
// elephant. Last it pays part of the cheapest pad on offer, steps off, and comes back to buy
// it. One line per move; the run passes when every move happened.
#include <string>

#include "content/bots/travel_bot.h"
#include "platform/engine/object.h"

namespace lumora {

class Boat;
class Platform;

class EconomyBot : public TravelBot {
 public:
  static constexpr double VISITS_SECONDS = 300.0;  // for the visitors to pay again
  static constexpr float WATCH_DISTANCE = 2.5f;    // from the gate's waypoint, away from the pen
  static constexpr float TABLE_FRONT = 0.8f;       // from the money table, on the path's side

 protected:
  Routine Run() override;
  // Once the elephants' enclosure is known: the spot before its gate the visitors are watched from.
  void FindTheWatchingSpot();
  Routine BuyBoatUpgrades();
  Routine WaitForPile(int atLeast);
  Routine ClaimAtTheMoneyTable();
  Routine UpgradeAtThePanel();
  // Pays part of the pad (the cheapest on offer without one), steps off, and comes back to buy it.
  Routine BuyAPad(Platform* pad = nullptr);
  Platform* CheapestPadOnOffer() const;
  int Gold() const;

  glm::vec3 gateSide_{0.0f};
  glm::vec3 gateOut_{0.0f, 0.0f, 1.0f};
};

}  // namespace lumora
