/*
 * Drives a round trip between two scenes as a chain of coroutines: Run awaits FlyTo, VisitAnAnimal
 * and FlyTo again, in that order, because the later steps need the scene the earlier one ended in.
 * The steps return no result; they leave a reason in failure_, which Run reads after each one and
 * which the next step clears on entry. Waits go through Await or TapUntil, with timedOut_ read
 * right afterwards, before another wait can change it. Scene objects are looked up afresh in each
 * step, and those needed across a wait's predicate are held in a Ref, since a scene change or a
 * removal can take them away.
 */
#include "content/bots/travel_bot.h"

#include <fmt/format.h>

#include <limits>
#include <map>
#include <string>

#include "content/bots/pointer_walker.h"
#include "core/game_manager.h"
#include "core/loading_screen_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/ui/button.h"
#include "player/ai_animal.h"
#include "player/player_manager.h"
#include "travel/travel.h"
#include "world/world_manager.h"

namespace lumora {
namespace {

int SceneIndex() { return ActiveScene().buildIndex(); }

// The scene of that index, started: its conductor ready, the keeper set up, the zoo's map and
// loading screen done.
bool SceneReady(int index) {
  // The index is tested first, so during a trip the objects of the scene being left cannot pass
  // for those of the destination.
  if (SceneIndex() != index) return false;
  auto* game = FindObjectOfType<GameManager>();
  auto* keeper = FindObjectOfType<PlayerManager>();
  if (!game || !game->isReady || !keeper || !keeper->initialized) return false;
  // The loading screen and the world manager count for scene 0 only; for another index the left
  // side is already true and the rest is not evaluated.
  return index != 0 || (LoadingScreenManager::loaded && WorldManager::instance && WorldManager::instance->initialized);
}

// Height is dropped, so a difference in y never counts as distance: (3, 10, 4) gives 5.
float Horizontal(glm::vec3 d) { return glm::length(glm::vec2(d.x, d.z)); }

// How far the keeper stands from the scene's helicopter, or -1 without one.
float KeeperToHelicopter() {
  // Both objects must exist; the -1 is below every real distance, so callers can test for it with
  // a plain comparison.
  auto* keeper = FindObjectOfType<PlayerManager>();
  auto* helicopter = FindObjectOfType<TravelAnimationManager>();
  if (!keeper || !helicopter) return -1.0f;
  return Horizontal(keeper->transform().position() - helicopter->transform().position());
}

// Without a keeper the answer is NORMAL, so a wait for the hunt to end does not hang on a keeper
// that is not there.
GamePhase Phase() {
  auto* keeper = FindObjectOfType<PlayerManager>();
  return keeper ? keeper->GetGamePhase() : GamePhase::NORMAL;
}

// The switch has no default; the "?" after it covers a value outside the four named phases.
const char* PhaseName(GamePhase phase) {
  switch (phase) {
    case GamePhase::NORMAL: return "NORMAL";
    case GamePhase::HUNTING: return "HUNTING";
    case GamePhase::END_HUNTING: return "END_HUNTING";
    case GamePhase::LOCKED: return "LOCKED";
  }
  return "?";
}

}  // namespace

Routine TravelBot::Run() {
  co_await Await([] { return SceneReady(0); }, READY_SECONDS);
  if (timedOut_) co_return Finish(false, "the zoo was not ready in time");
  Say(fmt::format("zoo ready, keeper {:.1f} m from the helicopter", KeeperToHelicopter()));

  // An empty failure_ is the only sign of success, so it is tested before the next step starts and
  // clears it.
  co_await FlyTo(SceneType::SAVANA);
  if (!failure_.empty()) co_return Finish(false, failure_);
  co_await VisitAnAnimal();
  if (!failure_.empty()) co_return Finish(false, failure_);
  co_await FlyTo(SceneType::ZOO);
  if (!failure_.empty()) co_return Finish(false, failure_);
  // The figure is the game clock itself with no start time subtracted, so the wait for the zoo is
  // not taken out of it.
  Finish(true, fmt::format("flew to the savanna and home in {:.1f} s of game time", Time::time()));
}

Routine TravelBot::FlyTo(SceneType destination) {
  failure_.clear();
  walker_->closesTravelPanel = false;  // the panel is what it walks onto the pad for
  const int from = SceneIndex();
  auto* helicopter = FindObjectOfType<TravelAnimationManager>();
  // The panel is normally still hidden at this point, hence the true argument and the
  // activeInHierarchy test in open below.
  Ref<TravelPanelContentManager> panel = FindObjectOfType<TravelPanelContentManager>(true);
  if (!helicopter || !panel) co_return Fail(fmt::format("scene {} has no helicopter or no travel panel", from));

  // 1. Onto the pad until the panel has set its buttons up.
  auto open = [panel] { return panel && panel->gameObject()->activeInHierarchy() && panel->initialized; };
  // The predicate runs on later frames, so it captures a Ref and checks it instead of reaching the
  // walker through this.
  Ref<PointerWalker> walker = walker_;
  walker_->WalkTo(helicopter->transform().position(), 0.5f);
  // The wait ends on the panel opening, on the walk ending by itself (arrived or failed), or on
  // the time limit.
  co_await Await([open, walker] { return open() || !walker || !walker->walking(); }, WALK_SECONDS);
  // Lifts the finger of the drag before a button is tapped.
  walker_->Stop();
  // The panel is asked again instead of timedOut_, because a walk that ended without opening it
  // also ends the wait in time.
  if (!open())
    co_return Fail(fmt::format(
        "the travel panel of scene {} did not open: {}", from,
        walker_->status() == PointerWalker::Status::FAILED ? walker_->failure() : "the keeper stood on the pad"));
  std::string read;
  for (const auto& d : TravelPanelContentManager::DESTINATIONS) {
    Ref<GameObject> button;
    // A destination without a case here leaves the Ref empty and is reported as hidden.
    switch (d.scene) {
      case SceneType::ZOO: button = panel->zooButton; break;
      case SceneType::SAVANA: button = panel->savanaButton; break;
      case SceneType::FOREST: button = panel->forestButton; break;
      case SceneType::ARCTIC: button = panel->arcticButton; break;
      case SceneType::JUNGLE: button = panel->jungleButton; break;
      case SceneType::JURASSIC: button = panel->jurassicButton; break;
    }
    // Hidden is decided first, which also keeps an empty Ref from being dereferenced for its
    // Button.
    const char* state = !button || !button->activeInHierarchy()        ? "hidden"
                        : button->GetComponent<Button>()->interactable ? "usable"
                                                                       : "locked";
    read += fmt::format("{}{} {}", read.empty() ? "" : ", ", d.label, state);
  }
  Say(fmt::format("travel panel open in scene {} at frame {}: {}", from, Time::frameCount(), read));
  co_await WaitForSeconds(PANEL_LOOK_SECONDS);

  // 2. The destination's button, until the trip starts.
  GameObject* target = nullptr;
  switch (destination) {
    case SceneType::ZOO: target = panel->zooButton.Get(); break;
    case SceneType::SAVANA: target = panel->savanaButton.Get(); break;
    case SceneType::FOREST: target = panel->forestButton.Get(); break;
    case SceneType::ARCTIC: target = panel->arcticButton.Get(); break;
    case SceneType::JUNGLE: target = panel->jungleButton.Get(); break;
    case SceneType::JURASSIC: target = panel->jurassicButton.Get(); break;
  }
  // Taken into a Ref before the wait, because the trip that the tap starts leads out of the scene
  // that holds the button.
  Ref<Button> button = target ? target->GetComponent<Button>() : nullptr;
  // The taps count as successful only when the panel reports a trip under way, not when the button
  // was merely pressed.
  co_await TapUntil(
      button, [panel] { return panel && panel->travelling(); }, BUTTON_SECONDS);
  if (timedOut_) co_return Fail(fmt::format("tapping {} started no trip", NameOf(destination)));
  Say(fmt::format("take-off to {} at frame {}", NameOf(destination), Time::frameCount()));

  // 3. The destination, started, with the keeper beside its helicopter.
  const int to = static_cast<int>(destination);
  co_await Await([to] { return SceneReady(to); }, TRIP_SECONDS);
  if (timedOut_) co_return Fail(fmt::format("the trip to {} did not arrive", NameOf(destination)));
  // From here on a pad crossed by chance is in the way again, as on the walk to the animal.
  walker_->closesTravelPanel = true;
  float apart = KeeperToHelicopter();
  Say(fmt::format("arrived in {} at frame {}, keeper {:.1f} m from the helicopter", NameOf(destination),
                  Time::frameCount(), apart));
  // The -1 for a missing keeper or helicopter must be caught separately, since it would pass the
  // upper limit. With the limit at 9.0, a distance of 9.0 passes and 9.1 fails.
  if (apart < 0.0f || apart > BESIDE_HELICOPTER)
    Fail(fmt::format("in {} the keeper starts {:.1f} m from the helicopter", NameOf(destination), apart));
}

Routine TravelBot::VisitAnAnimal() {
  failure_.clear();
  auto* keeper = FindObjectOfType<PlayerManager>();
  // The spawn manager deals its animals a few frames after the scene is ready.
  co_await Await([] { return !ActiveScene().FindObjectsOfType<AIAnimal>().empty(); }, ANIMALS_SECONDS);
  // A map keeps the names sorted, so the line reads in the same order however the animals were
  // found. A timeout of the wait above needs no test of its own: an empty scene leaves nearest
  // null.
  std::map<std::string, int> census;
  AIAnimal* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (AIAnimal* animal : ActiveScene().FindObjectsOfType<AIAnimal>()) {
    ++census[std::string(NameOf(animal->GetAnimalType()))];
    // Without a keeper all distances are 0, and the strict comparison below then keeps the first
    // animal found, as it does for ties.
    float d = keeper ? Horizontal(animal->transform().position() - keeper->transform().position()) : 0.0f;
    if (d < best) best = d, nearest = animal;
  }
  if (!nearest) co_return Fail("the savanna has no wild animal");
  std::string counted;
  for (const auto& [name, count] : census) counted += fmt::format("{}{} {}", counted.empty() ? "" : ", ", count, name);
  Say(fmt::format("wild animals: {}", counted));

  // The animal may be removed during the waits below; the Ref then tests false, which a raw
  // pointer could not show.
  Ref<AIAnimal> animal = nearest;
  Say(fmt::format("walking up to the nearest wild animal, {} {:.1f} m away", NameOf(animal->GetAnimalType()), best));
  Ref<PointerWalker> walker = walker_;
  // The goal is the animal's position at this moment; the walk is not redirected if the animal
  // moves.
  walker_->WalkTo(animal->transform().position(), ANIMAL_ARRIVAL);
  co_await Await(
      [walker, animal] {
        // Besides the walk's own end, a change of phase or the animal taking flight stops the
        // walk.
        return !walker || !walker->walking() || Phase() != GamePhase::NORMAL ||
               (animal && animal->GetAnimalState() == AnimalState::FLEEING);
      },
      WALK_SECONDS);
  walker_->Stop();
  if (!animal) co_return Fail("the animal was gone");
  if (animal->GetAnimalState() == AnimalState::FLEEING) {
    auto* agent = animal->GetComponent<NavMeshAgent>();
    // A straight horizontal line to the agent's destination, not the length of its path.
    float run = agent ? Horizontal(agent->destination() - animal->transform().position()) : 0.0f;
    Say(fmt::format("it runs: {:.1f} m to go at {:.1f} m/s", run, agent ? agent->speed : 0.0f));
    // Stand still and let it get away; it calms 2 s after the keeper is out of its reach.
    const double since = Time::time();
    co_await Await([animal] { return !animal || animal->GetAnimalState() != AnimalState::FLEEING; }, CALM_SECONDS);
    // The wait also ends when the animal disappears, so both cases are told apart from a real
    // calming here.
    if (timedOut_ || !animal) co_return Fail("the animal never calmed down");
    Say(fmt::format("calm again {:.1f} s later, {:.1f} m from the keeper", Time::time() - since,
                    keeper ? Horizontal(animal->transform().position() - keeper->transform().position()) : 0.0f));
  } else {
    Say(fmt::format("beside it, keeper {}", PhaseName(Phase())));
  }
  // A hunt that started runs its course before the keeper walks on.
  co_await Await([] { return Phase() == GamePhase::NORMAL; }, HUNT_SECONDS);
  if (timedOut_) Fail(fmt::format("the keeper stayed {} after the walk", PhaseName(Phase())));
}

}  // namespace lumora
