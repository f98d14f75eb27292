/*
 * Chains the flights, the hunt, the feeding, the boat, the earning and the pad into one run whose
 * order matters: the hunt brings the elephant that FeedElephants demands, and the claims at the
 * money table bring the gold for the pad. The stages are coroutines that report through failure_.
 * Run reads it after each one and stops at the first reason, putting the stage's name in front.
 */
#include "content/bots/first_loop_bot.h"

#include <fmt/format.h>

#include <limits>

#include "content/bots/pointer_walker.h"
#include "core/inventory_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "player/ai_animal.h"
#include "player/player_hunting_manager.h"
#include "player/player_manager.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"
#include "world/platform.h"
#include "zoo/enclos.h"

namespace lumora {
namespace {

GamePhase KeeperPhase() {
  auto* keeper = FindObjectOfType<PlayerManager>();
  return keeper ? keeper->GetGamePhase() : GamePhase::NORMAL;
}

// The wild elephant awake nearest the keeper.
AIAnimal* NearestElephant() {
  auto* keeper = FindObjectOfType<PlayerManager>();
  AIAnimal* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (AIAnimal* a : ActiveScene().FindObjectsOfType<AIAnimal>()) {
    // Without a keeper every animal is passed over, so the answer is null, as it is when all
    // elephants are stunned.
    if (a->GetAnimalType() != ResourceType::ELEPHANT || a->isStunned || !keeper) continue;
    float d = glm::distance(a->transform().position(), keeper->transform().position());
    if (d < best) best = d, nearest = a;
  }
  return nearest;
}

}  // namespace

void FirstLoopBot::Start() {
  EconomyBot::Start();
  // The run may already have been started here, but the flag is first read in FeedElephants, after
  // the flights and the hunt. With it off, that step fails unless an elephant is carried.
  useDebugKeys_ = false;
  wallStart_ = std::chrono::steady_clock::now();
}

void FirstLoopBot::Step(const std::string& what) const { Say(fmt::format("{:7.1f} s  {}", Time::time(), what)); }

Routine FirstLoopBot::Run() {
  co_await Await(ZooReady, READY_SECONDS);
  if (timedOut_) co_return Finish(false, "stuck at the start: the zoo was not ready in time");
  Step("zoo ready");
  co_await FlyTo(SceneType::SAVANA);
  if (!failure_.empty()) co_return Finish(false, "stuck on the flight to the savanna: " + failure_);
  co_await CatchAnElephant();
  if (!failure_.empty()) co_return Finish(false, "stuck at the hunt: " + failure_);
  co_await FlyTo(SceneType::ZOO);
  if (!failure_.empty()) co_return Finish(false, "stuck on the flight home: " + failure_);

  co_await FeedElephants();
  if (!failure_.empty()) co_return Finish(false, "stuck at the enclosure: " + failure_);
  Step(fedSummary_);
  FindTheWatchingSpot();

  co_await TakeTheFreeBatch();
  if (!failure_.empty()) co_return Finish(false, "stuck at the boat: " + failure_);
  Platform* pad = CheapestPadOnOffer();
  if (!pad) co_return Finish(false, "stuck before the pad: no pad is on offer");
  // The price is read before the earning; BuyAPad gets no pad and picks the cheapest on offer
  // again afterwards.
  co_await EarnFor(pad->initialCost);
  if (!failure_.empty()) co_return Finish(false, "stuck earning: " + failure_);
  co_await BuyAPad();
  if (!failure_.empty()) co_return Finish(false, "stuck at the pad: " + failure_);

  Finish(true, "the first loop played in " + GameAndWallTime());
}

// For example, 600 s of game time in 60 s of wall time gives 10 times real time; a wall time of
// zero gives 0 instead of a division.
std::string FirstLoopBot::GameAndWallTime() const {
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  return fmt::format("{:.1f} s of game time and {:.1f} s of wall time ({:.0f} times real time)", Time::time(), wall,
                     wall > 0.0 ? Time::time() / wall : 0.0);
}

Routine FirstLoopBot::CatchAnElephant() {
  failure_.clear();
  co_await Await([] { return NearestElephant() != nullptr; }, ANIMALS_SECONDS);
  if (timedOut_) co_return Fail("the savanna has no elephant");
  auto* hunting = FindObjectOfType<PlayerHuntingManager>();
  if (!hunting) co_return Fail("the keeper cannot hunt here");
  Ref<PlayerHuntingManager> zone = hunting;
  const int before = Carried(ResourceType::ELEPHANT);

  // A walk that ends without the ring, a tap that raises no scope and a miss each use up an
  // attempt. Every attempt picks the nearest waking elephant afresh, since the walk's goal does
  // not follow a moving animal.
  for (int attempt = 1; attempt <= HUNT_ATTEMPTS; ++attempt) {
    Ref<AIAnimal> animal = NearestElephant();
    if (!animal) co_return Fail("no elephant is awake");
    // 1. Up to it until it shows its ring, short of touching it (which would make it run).
    Ref<PointerWalker> walker = walker_;
    walker_->WalkTo(animal->transform().position(), ZONE_APPROACH);
    co_await Await([walker, animal, zone] { return !animal || !walker->walking() || zone->IsTargetable(animal.Get()); },
                   WALK_SECONDS);
    walker_->Stop();
    // The wait also ends when the animal is gone, the walk stops or time runs out, so the ring is
    // checked again before the tap.
    if (!animal || !zone->IsTargetable(animal.Get())) continue;
    Step(fmt::format("an elephant shows its ring (dart {})", attempt));

    // 2. A tap on it starts the hunt; a touch and release without a drag throws the dart at it.
    Camera* camera = Camera::main();
    if (!camera) co_return Fail("no camera to aim with");
    walker_->TapScreenPoint(glm::vec2(camera->WorldToScreenPoint(animal->transform().position() + glm::vec3(0, 1, 0))));
    co_await Await([] { return KeeperPhase() == GamePhase::HUNTING; }, BUTTON_SECONDS);
    if (timedOut_) continue;
    Step("tapped it: the scope is up");
    co_await WaitForSeconds(0.5);
    walker_->TapScreenPoint(Camera::ViewportSize() * 0.5f);
    // NORMAL returns after a hit or a miss alike, so isStunned tells them apart below. A timeout
    // ends the whole hunt, because the walker does not move the keeper outside NORMAL.
    co_await Await([] { return KeeperPhase() == GamePhase::NORMAL; }, HUNT_SECONDS);
    if (timedOut_) co_return Fail("the hunt never ended");
    if (!animal || !animal->isStunned) {
      Step("the dart missed");
      continue;
    }
    Step("the dart hit: the elephant sleeps");

    // 3. Into the sleeping animal to collect it.
    walker_->WalkTo(animal->transform().position(), 0.3f);
    // Watches the inventory, not the walker: reaching the animal is not yet a catch.
    co_await Await([before] { return Carried(ResourceType::ELEPHANT) > before; }, WALK_SECONDS);
    walker_->Stop();
    if (timedOut_) co_return Fail("walking into the sleeping elephant collected nothing");
    Step(fmt::format("caught: {} elephant carried", Carried(ResourceType::ELEPHANT)));
    co_return;
  }
  Fail(fmt::format("no elephant caught in {} darts", HUNT_ATTEMPTS));
}

Routine FirstLoopBot::TakeTheFreeBatch() {
  co_await WalkOntoThePier();
  if (!failure_.empty()) co_return;
  UIBoatManager* panel = boat_->uiBoatManager.Get();
  Ref<Boat> boat = boat_;
  // The target is the length of the boat's list of fake visitors: with 8 listed, the tapping goes
  // on until maxVisitorNumber is at least 8, and if it already is, no tap is made.
  const int wanted = static_cast<int>(boat_->fakeVisitors.size());
  co_await TapUntil(
      panel->maxNumberOfVisitorButton, [boat, wanted] { return boat && boat->maxVisitorNumber >= wanted; },
      BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the free batch was not taken");
  Step(fmt::format("the boat's free upgrade: at most {} visitors, gold {}", boat_->maxVisitorNumber, Gold()));
  co_await TapUntil(
      panel->closeButton, [] { return KeeperPhase() == GamePhase::NORMAL; }, BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the boat panel's close button left the keeper locked");
}

// Returns at once when the gold already suffices. The deadline is read only between claims, so one
// begun just before it may run past. failure_ is not cleared here and must be empty on entry.
Routine FirstLoopBot::EarnFor(int price) {
  const double deadline = Time::time() + EARN_SECONDS;
  while (Gold() < price) {
    if (Time::time() > deadline)
      co_return Fail(fmt::format("gold {} of {} after {:.0f} s", Gold(), price, EARN_SECONDS));
    co_await ClaimAtTheMoneyTable();
    if (!failure_.empty()) co_return;
    Step(fmt::format("gold {} of the {} the cheapest pad costs", Gold(), price));
  }
}

}  // namespace lumora
