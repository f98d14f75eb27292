#pragma once
// --bot feeding: from a new save, once the zoo is ready, takes the debug gold and animals,
// walks the keeper into the elephant's enclosure, adds an elephant, fills the feeder in the
// feeding mini-game by rubbing it, closes the panel and quits. One line per feeding phase
// change, one with the food stored; the run passes when the feeder was filled and the phases
// came in order. Other bots start from the same fed zoo by running FeedElephants first.
#include <functional>
#include <string>
#include <vector>

#include "content/bots/bot.h"
#include "core/resource_type.h"
#include "platform/engine/object.h"
#include "zoo/food_filler.h"

namespace lumora {

class Boat;
class Button;
class Enclos;
class PointerWalker;
class UIEnclosManager;

class FeedingBot : public Bot {
 public:
  // Game seconds each step may take before the run fails.
  static constexpr double READY_SECONDS = 120.0;
  static constexpr double WALK_SECONDS = 90.0;
  static constexpr double BUTTON_SECONDS = 5.0;
  static constexpr double FEEDING_SECONDS = 90.0;
  // The rubbing: a drag of this many frames back and forth over the feeder, this far each way.
  static constexpr int RUB_FRAMES = 12;
  static constexpr float RUB_PIXELS = 14.0f;
  static constexpr float PIER_ARRIVAL = 2.5f;  // near enough to the pier's end

  void Start() override;
  void Update() override;

 protected:
  // The zoo loaded, its loading screen gone, its world and keeper started.
  static bool ZooReady();
  // How many of that resource the keeper's inventory holds.
  static int Carried(ResourceType type);
  // The whole run: the feeding, then the verdict.
  virtual Routine Run();
  // From a new save to a fed elephant and a free keeper; on failure, failure_ says why, else
  // fedSummary_ says what was stored.
  Routine FeedElephants();
  // The pieces of the feeding, each on its own for a bot that resumes halfway; on failure,
  // failure_ says why. The elephants' enclosure, its panel and feeder (false without them):
  bool FindTheElephantEnclosure();
  bool ElephantPanelOpen() const;
  // Into the enclosure until its panel opens.
  Routine OpenTheElephantPanel();
  // The add-animal button until one more elephant is in.
  Routine AddAnElephant();
  // The fill-food button, then rubbing until the feeding game is over.
  Routine FillTheFeeder();
  // Once the panel is up again, its close button until the keeper walks.
  Routine CloseTheElephantPanel();
  void Fail(std::string why);
  // Waits until the condition holds or the seconds have passed; timedOut_ tells which.
  Routine Await(std::function<bool()> condition, double seconds);
  // Taps the button until the condition holds, once a second, within the seconds; a tap waits
  // (a second at most) while the bot holds its taps.
  Routine TapUntil(Ref<Button> button, std::function<bool()> condition, double seconds);
  Routine Rub();
  // A bot that takes pictures holds its taps until the picture of the moment is taken.
  virtual bool HoldsTaps() const { return false; }
  // Out onto the pier until the boat's panel opens; on failure, failure_ says why.
  Routine WalkOntoThePier();

  Ref<PointerWalker> walker_;
  // The feeding starts with the debug keys' gold and animals; without them, from an elephant
  // the keeper already carries.
  bool useDebugKeys_ = true;
  std::string failure_;
  std::string fedSummary_;
  Ref<Enclos> enclosure_;
  Ref<Boat> boat_;
  Ref<FoodFiller> feeder_;
  Ref<UIEnclosManager> panel_;
  FeedingPhase lastPhase_ = FeedingPhase::DISABLED;
  std::vector<FeedingPhase> phases_;
  bool timedOut_ = false;
};

}  // namespace lumora
