#pragma once
// --bot tutorial: plays the tutorial's nineteen steps by pointer alone, from a new save or from
// wherever a save stopped (the first step whose key is missing). It reads the tutorial's flags
// only to choose the next move, then makes it as a player would: the walk to the helicopter and
// the trip to the savanna, an elephant darted and collected, the trip home, the pen, the feeder
// rubbed full and the panel closed, the boat's free batch and its panel closed, the visitors'
// pay collected at the money table, a pad bought, and the savanna again. One line per stored
// step with the game time, a last one with the game and wall time; it passes once the end of
// the tutorial is stored, and fails naming the step it is stuck on.
#include "content/bots/first_loop_bot.h"

namespace lumora {

class TutorialBot : public FirstLoopBot {
 public:
  static constexpr int STEP_ATTEMPTS = 3;      // tries at one step before the run fails
  static constexpr double START_SECONDS = 10;  // for the tutorial to set the zoo up
  static constexpr double ARRIVAL_SECONDS = 60;
  static constexpr int SHOT_FRAMES = 10;  // frames from a step's hint being due to its picture

  void Update() override;

 protected:
  Routine Run() override;
  // While the picture of a step's hint is due in this scene.
  bool HoldsTaps() const override;

 private:
  // The first step due (1 to 19); 0 once the tutorial is over; -1 while no tutorial runs.
  static int Due();
  // The stored key of a step (1 to 19).
  static const char* KeyOf(int step);
  // One go at the moves the step needs; it may complete several steps.
  Routine Play(int step);
  // The elephants' enclosure and the spot the visitors are watched from, once per zoo.
  bool KnowTheZoo();
  Routine BuyThePad();
  void SayNewSteps();
  void TakeShots();

  int said_ = 0;  // steps said so far, in order
  bool paidSaid_ = false;
  int shotStep_ = 0;  // the step whose picture is due, 0 for none
  int shotFrames_ = 0;
};

}  // namespace lumora
