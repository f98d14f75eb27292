/*
 * Takes the keeper from a loaded zoo to a full elephant feeder through a chain of coroutines that
 * walk, tap and rub with queued pointer input. A step reports trouble by leaving a reason in
 * failure_, which its caller must read before the next step clears it. The panel and feeder steps
 * rely on the references FindTheElephantEnclosure sets, so it must succeed first. Meanwhile Update
 * appends each phase change it sees to phases_, and FeedElephants judges by that list and the
 * stored food.
 */
#include "content/bots/feeding_bot.h"

#include <fmt/format.h>

#include "content/bots/pointer_walker.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/button.h"
#include "player/player_manager.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

const char* PhaseName(FeedingPhase phase) {
  switch (phase) {
    case FeedingPhase::INIT_CAMERA: return "INIT_CAMERA";
    case FeedingPhase::FEEDING: return "FEEDING";
    case FeedingPhase::ENDING: return "ENDING";
    case FeedingPhase::DISABLED: return "DISABLED";
  }
  return "?";
}

// Answers NORMAL without a keeper, so a wait for the keeper to be free then ends at once.
GamePhase KeeperPhase() {
  auto* keeper = FindObjectOfType<PlayerManager>();
  return keeper ? keeper->GetGamePhase() : GamePhase::NORMAL;
}

}  // namespace

int FeedingBot::Carried(ResourceType type) {
  auto* inventory = FindObjectOfType<InventoryManager>();
  return inventory ? inventory->GetResourceAmmount(type) : 0;
}

bool FeedingBot::ZooReady() {
  auto* game = FindObjectOfType<GameManager>();
  auto* keeper = FindObjectOfType<PlayerManager>();
  return LoadingScreenManager::loaded && WorldManager::instance && WorldManager::instance->initialized && game &&
         game->isReady && keeper && keeper->initialized;
}

void FeedingBot::Start() {
  walker_ = GetComponent<PointerWalker>();
  if (!walker_) walker_ = gameObject()->AddComponent<PointerWalker>();
  StartRoutine(Run());
}

// Silent until feeder_ is set. Only changes are kept, so a feeding that goes DISABLED,
// INIT_CAMERA, FEEDING, ENDING, DISABLED leaves four entries, without the starting DISABLED.
void FeedingBot::Update() {
  if (!feeder_) return;
  FeedingPhase phase = feeder_->GetFeedingPhase();
  if (phase == lastPhase_) return;
  lastPhase_ = phase;
  phases_.push_back(phase);
  Camera* camera = Camera::main();
  Say(fmt::format("feeding phase {} fov {:.1f}", PhaseName(phase), camera ? camera->fieldOfView : 0.0f));
}

// The limit is in game time. The condition is asked once more after the wait, so one that turns
// true just as the deadline passes still counts as met. timedOut_ is shared by all waits: read it
// before the next one.
Routine FeedingBot::Await(std::function<bool()> condition, double seconds) {
  double deadline = Time::time() + seconds;
  auto done = [condition, deadline] { return condition() || Time::time() > deadline; };
  co_await WaitUntil(done);
  timedOut_ = !condition();
}

// Returns without a tap if the condition already holds. The deadline is read only between rounds,
// and a round may wait a second for held taps and another for the condition: of 5 seconds allowed,
// a round begun at 4.9 may end near 6.9.
Routine FeedingBot::TapUntil(Ref<Button> button, std::function<bool()> condition, double seconds) {
  double deadline = Time::time() + seconds;
  timedOut_ = false;
  while (!condition()) {
    if (Time::time() > deadline) {
      timedOut_ = true;
      co_return;
    }
    if (HoldsTaps()) co_await Await([this] { return !HoldsTaps(); }, 1.0);
    // A missing or disabled button is passed over, but the round still waits, which gives it time
    // to become usable.
    if (button && button->interactable) walker_->TapButton(*button);
    co_await Await(condition, 1.0);
  }
  timedOut_ = false;
}

Routine FeedingBot::Run() {
  co_await FeedElephants();
  if (!failure_.empty()) co_return Finish(false, failure_);
  Finish(true, fedSummary_);
}

Routine FeedingBot::FeedElephants() {
  failure_.clear();
  // 1. The zoo, loaded and started.
  co_await Await(ZooReady, READY_SECONDS);
  if (timedOut_) co_return Fail("the zoo was not ready in time");
  Say("zoo ready");

  // 2. The debug keys: gold, and one animal of each species.
  if (useDebugKeys_) {
    // Noted before the keys are pressed, so that gold the keeper already had does not count as the
    // keys' doing.
    int gold = Carried(ResourceType::GOLD);
    PressDebugKey(Key::G);
    PressDebugKey(Key::W);
    co_await Await([gold] { return Carried(ResourceType::GOLD) > gold && Carried(ResourceType::ELEPHANT) > 0; },
                   BUTTON_SECONDS);
    if (timedOut_) co_return Fail("the debug keys G and W gave no gold or no elephant");
  } else if (Carried(ResourceType::ELEPHANT) == 0) {
    co_return Fail("the keeper carries no elephant to put into the pen");
  }

  // 3.-6. Into the elephant's enclosure, one elephant in, the feeder rubbed full, the panel closed.
  if (!FindTheElephantEnclosure()) co_return;
  co_await OpenTheElephantPanel();
  if (!failure_.empty()) co_return;
  Say("elephant panel open");
  co_await AddAnElephant();
  if (!failure_.empty()) co_return;
  Say(fmt::format("elephants {}", enclosure_->numberOfAnimals));
  co_await FillTheFeeder();
  if (!failure_.empty()) co_return;
  co_await CloseTheElephantPanel();
  if (!failure_.empty()) co_return;

  // 7. The verdict, from the store.
  int stored = Settings().GetInt(enclosure_->GetUniqueId() + Enclos::CURRENT_FOOD_PPREF, 0);
  std::string food = fmt::format("food stored {} of {}", stored, enclosure_->GetMaxFoodCapacity());
  // The whole list is compared, so a skipped phase or a second feeding recorded in the same list
  // fails the run.
  const std::vector<FeedingPhase> expected{FeedingPhase::INIT_CAMERA, FeedingPhase::FEEDING, FeedingPhase::ENDING,
                                           FeedingPhase::DISABLED};
  if (phases_ != expected) co_return Fail(food + ", but the feeding phases did not come in order");
  if (stored < enclosure_->GetMaxFoodCapacity()) co_return Fail(food + ": the feeder was not filled");
  fedSummary_ = fmt::format("{}, fed in {:.1f} s of game time", food, Time::time());
}

// Needs WorldManager::instance, so call it once ZooReady holds. With several elephant enclosures
// the last one listed wins, as the loop does not stop at a match.
bool FeedingBot::FindTheElephantEnclosure() {
  enclosure_ = nullptr;
  for (Enclos* e : WorldManager::instance->GetAllActiveEnclos())
    if (e->animalType == ResourceType::ELEPHANT) enclosure_ = e;
  if (!enclosure_ || !enclosure_->waypoint) {
    Fail("the zoo has no elephant enclosure with a waypoint");
    return false;
  }
  panel_ = enclosure_->uiEnclosManager.Get();
  if (!panel_ || !enclosure_->foodFiller) {
    Fail("the elephant enclosure has no panel or no feeder");
    return false;
  }
  feeder_ = enclosure_->foodFiller.Get();
  // Update compares against this, so the phase the feeder is already in is not recorded as a
  // change.
  lastPhase_ = feeder_->GetFeedingPhase();
  return true;
}

bool FeedingBot::ElephantPanelOpen() const {
  return panel_ && panel_->IsShown() && panel_->currentEnclosureAnimalType == ResourceType::ELEPHANT;
}

Routine FeedingBot::OpenTheElephantPanel() {
  failure_.clear();
  walker_->WalkTo(enclosure_->waypoint->transform.position());
  // The panel, a lost walker, or a walk that arrived or failed each end this wait early, so the
  // panel itself is asked afterwards instead of timedOut_.
  co_await Await([this] { return ElephantPanelOpen() || !walker_ || !walker_->walking(); }, WALK_SECONDS);
  walker_->Stop();
  if (!ElephantPanelOpen()) {
    std::string why = walker_->status() == PointerWalker::Status::FAILED    ? walker_->failure()
                      : walker_->status() == PointerWalker::Status::ARRIVED ? "the keeper stood at its waypoint"
                                                                            : "time ran out";
    Fail("the elephant's panel did not open: " + why);
  }
}

Routine FeedingBot::AddAnElephant() {
  failure_.clear();
  // The condition keeps its own reference and the count from before the tap: with 2 animals it
  // waits for 3 or more.
  Ref<Enclos> enclosure = enclosure_;
  int animals = enclosure_->numberOfAnimals;
  co_await TapUntil(
      panel_->addAnimalButton, [enclosure, animals] { return enclosure && enclosure->numberOfAnimals > animals; },
      BUTTON_SECONDS);
  if (timedOut_) Fail("tapping the add-animal button added no elephant");
}

Routine FeedingBot::FillTheFeeder() {
  failure_.clear();
  Ref<FoodFiller> feeder = feeder_;
  co_await TapUntil(
      panel_->fillFoodButton, [feeder] { return feeder && feeder->GetFeedingPhase() != FeedingPhase::DISABLED; },
      BUTTON_SECONDS);
  if (timedOut_) co_return Fail("tapping the fill-food button did not start the feeding");

  // Rubbing the feeder until the game ends and the camera is back.
  double deadline = Time::time() + FEEDING_SECONDS;
  while (feeder_ && feeder_->GetFeedingPhase() != FeedingPhase::DISABLED) {
    if (Time::time() > deadline) co_return Fail("the feeding game did not end in time");
    // No rub starts in the phases around FEEDING; frames just pass. The deadline is read between
    // rubs, so a drag under way still lifts its finger.
    if (feeder_->GetFeedingPhase() == FeedingPhase::FEEDING) {
      co_await Rub();
    } else {
      co_await NextFrame();
    }
  }
  if (!enclosure_ || !enclosure_->IsFullOfFood()) Fail("the feeding game ended with the feeder not full");
}

Routine FeedingBot::CloseTheElephantPanel() {
  failure_.clear();
  // The panel comes back after the feeding: close it, and the keeper walks again.
  co_await Await([this] { return ElephantPanelOpen(); }, BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the elephant's panel did not come back");
  Ref<Button> close = panel_->closeButton;
  // Success is the keeper's phase, not a hidden panel, because PointerWalker moves the keeper only
  // in NORMAL.
  co_await TapUntil(
      close, [] { return KeeperPhase() == GamePhase::NORMAL; }, BUTTON_SECONDS);
  if (timedOut_) Fail("tapping the close button left the keeper locked");
}

// Only notes the reason, replacing any earlier one. It stops nothing, so a caller with steps left
// must also return.
void FeedingBot::Fail(std::string why) { failure_ = std::move(why); }

Routine FeedingBot::WalkOntoThePier() {
  failure_.clear();
  boat_ = FindObjectOfType<Boat>();
  UIBoatManager* panel = boat_ ? boat_->uiBoatManager.Get() : nullptr;
  Collider* trigger = boat_ ? boat_->GetComponent<Collider>() : nullptr;
  if (!panel || !trigger) co_return Fail("the zoo has no boat with a panel and a trigger");
  Ref<UIBoatManager> boatPanel = panel;
  Ref<PointerWalker> walker = walker_;
  // The goal is the middle of the boat's trigger, and the walk counts as arrived within 2.5 units
  // of it on the ground plane. The panel may open sooner and end the wait.
  walker_->WalkTo(trigger->bounds().center, PIER_ARRIVAL);
  co_await Await([boatPanel, walker] { return (boatPanel && boatPanel->IsShown()) || !walker || !walker->walking(); },
                 WALK_SECONDS);
  walker_->Stop();
  if (!boatPanel || !boatPanel->IsShown())
    Fail("the boat's panel did not open: " + (walker_->status() == PointerWalker::Status::FAILED
                                                  ? walker_->failure()
                                                  : std::string("the keeper stood on the pier")));
}

Routine FeedingBot::Rub() {
  // One small drag back and forth over the feeder as the camera shows it.
  Camera* camera = Camera::main();
  Collider* surface = feeder_ ? feeder_->mechanicCollider.Get() : nullptr;
  if (!camera || !surface) {
    // FillTheFeeder calls this in a loop, so a frame must pass even with nothing to rub; otherwise
    // the loop would spin without game time moving on.
    co_await NextFrame();
    co_return;
  }
  glm::vec3 screen = camera->WorldToScreenPoint(surface->bounds().center);
  glm::vec2 at(screen.x, screen.y);
  Input& input = Engine::Current().input();
  input.QueuePointer(true, at);
  for (int i = 0; i < RUB_FRAMES; ++i) {
    co_await NextFrame();
    // Offsets are from the fixed centre, not the last position: the first move covers 14 pixels
    // and each of the other 11 swings 28 to the far side, 322 in one rub.
    float side = (i % 2 == 0) ? RUB_PIXELS : -RUB_PIXELS;
    input.QueuePointerMove(at + glm::vec2(side, 0.0f));
  }
  co_await NextFrame();
  input.QueuePointer(false, input.pointerPosition());
  // Gives the release a frame before the next rub queues its press.
  co_await NextFrame();
}

}  // namespace lumora
