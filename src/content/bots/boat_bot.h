#pragma once
// --bot boat: from a new save, feeds the elephants as the feeding bot does, then walks the
// keeper onto the pier, takes the boat's free upgrade by tapping it, closes the panel and walks
// back beside the elephants' gate to watch. The batch steps off the boat one second apart,
// tours the zoo and pays the elephants; the run passes when every visitor of the batch has
// paid and the money table shows bills. One line for each visitor setting off, each face
// and "+N" a bubble shows, and each payment into the pile.
#include <string>
#include <vector>

#include "content/bots/feeding_bot.h"
#include "platform/engine/object.h"

namespace lumora {

class Boat;
class Visitor;

class BoatBot : public FeedingBot {
 public:
  static constexpr double VISITS_SECONDS = 240.0;  // from the upgrade to the last payment
  static constexpr double UNLOAD_GAP = 1.0;        // seconds between visitors stepping off
  static constexpr double UNLOAD_SLACK = 0.1;

  void Update() override;

 protected:
  Routine Run() override;

 private:
  struct Watched {
    Ref<Visitor> visitor;
    double setOff = -1.0;  // game time its first walk began
    std::string bubble;    // what its bubble shows now ("" when hidden)
    int payments = 0;
  };
  void WatchVisitors();
  std::string Bubble(const Visitor& visitor) const;
  int UnpaidVisitors() const;

  std::vector<Watched> watched_;
  int pile_ = 0;
  bool watching_ = false;
};

}  // namespace lumora
