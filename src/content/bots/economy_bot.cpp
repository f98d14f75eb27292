/*
 * Plays through the zoo's ways of earning and spending: boat upgrades, claiming at the money
 * table, the enclosure's panel and buying a pad. Run awaits these steps in order, and a step that
 * fails leaves its reason in failure_, which Run turns into the verdict. The steps share the
 * enclosure, its panel, the walker and the watching spot, which is worked out after the feeding
 * and before any wait for the pile. Each purchase is confirmed by a change in the game's state,
 * not by the tap itself.
 */
#include "content/bots/economy_bot.h"

#include <fmt/format.h>

#include "content/bots/pointer_walker.h"
#include "core/inventory_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "player/player_manager.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"
#include "zoo/money_table.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

// Used as the sign that a panel has really closed; a scene without a keeper counts as not free.
bool KeeperFree() {
  auto* keeper = FindObjectOfType<PlayerManager>();
  return keeper && keeper->GetGamePhase() == GamePhase::NORMAL;
}

}  // namespace

int EconomyBot::Gold() const {
  auto* inventory = FindObjectOfType<InventoryManager>();
  return inventory ? inventory->GetResourceAmmount(ResourceType::GOLD) : 0;
}

// The visitors are watched from the path a little before the gate, out of the pen's trigger.
void EconomyBot::FindTheWatchingSpot() {
  glm::vec3 gate = enclosure_->waypoint->transform.position();
  glm::vec3 out = gate - enclosure_->transform().position();
  out.y = 0.0f;
  // The direction from the enclosure's position through its gate, flattened so that height plays
  // no part. A gate due +x gives (1, 0, 0), and the spot lies WATCH_DISTANCE further along +x. The
  // gate must not be straight above the enclosure's position, since a zero vector has no
  // direction.
  gateOut_ = glm::normalize(out);
  gateSide_ = gate + gateOut_ * WATCH_DISTANCE;
}

Routine EconomyBot::Run() {
  co_await FeedElephants();
  if (!failure_.empty()) co_return Finish(false, failure_);
  Say(fedSummary_);
  FindTheWatchingSpot();

  co_await BuyBoatUpgrades();
  if (!failure_.empty()) co_return Finish(false, failure_);
  co_await ClaimAtTheMoneyTable();
  if (!failure_.empty()) co_return Finish(false, failure_);
  co_await UpgradeAtThePanel();
  if (!failure_.empty()) co_return Finish(false, failure_);
  co_await BuyAPad();
  if (!failure_.empty()) co_return Finish(false, failure_);
  Finish(true, fmt::format("every move made; gold {}, in {:.1f} s of game time", Gold(), Time::time()));
}

Routine EconomyBot::BuyBoatUpgrades() {
  co_await WalkOntoThePier();
  if (!failure_.empty()) co_return;
  UIBoatManager* panel = boat_->uiBoatManager.Get();

  // Held as a Ref in the conditions, which are evaluated over many updates and must cope with the
  // boat going away.
  Ref<Boat> boat = boat_;
  for (int batches = 1; batches <= 2; ++batches) {
    // One full set of the boat's visitors, then two: with 4 of them the targets are 4 and 8. The
    // test is "at least", so a step that overshoots still passes.
    int wanted = batches * static_cast<int>(boat_->fakeVisitors.size());
    co_await TapUntil(
        panel->maxNumberOfVisitorButton, [boat, wanted] { return boat && boat->maxVisitorNumber >= wanted; },
        BUTTON_SECONDS);
    if (timedOut_) co_return Fail(fmt::format("the visitors' upgrade did not reach {} visitors", wanted));
    Say(fmt::format("visitors' upgrade bought: at most {} visitors, gold {}", boat_->maxVisitorNumber, Gold()));
  }
  // The speed factor is expected to start at its minimum, so any value above it shows that the
  // upgrade was bought.
  co_await TapUntil(
      panel->visitorSpeedFactorButton,
      [boat] { return boat && boat->currentVisitorSpeedFactor > Boat::MIN_VISITOR_SPEED_FACTOR; }, BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the speed upgrade was not bought");
  Say(fmt::format("speed upgrade bought: {} %, gold {}", boat_->currentVisitorSpeedFactor, Gold()));
  co_await TapUntil(panel->closeButton, KeeperFree, BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the boat panel's close button left the keeper locked");
}

// Waits at the watching spot, away from the table and the panel's trigger, so that the pile can
// build up unclaimed. FindTheWatchingSpot must have run before.
Routine EconomyBot::WaitForPile(int atLeast) {
  walker_->WalkTo(gateSide_);
  Ref<Enclos> enclosure = enclosure_;
  co_await Await([enclosure, atLeast] { return enclosure && enclosure->GetCurrentGold() >= atLeast; }, VISITS_SECONDS);
  walker_->Stop();
  if (timedOut_) co_return Fail(fmt::format("the elephants' pile did not reach {} in time", atLeast));
  Say(fmt::format("the visitors paid: pile {}", enclosure_->GetCurrentGold()));
}

Routine EconomyBot::ClaimAtTheMoneyTable() {
  // Two visitors' worth: an income of 5 waits for a pile of 10.
  co_await WaitForPile(2 * enclosure_->GetCurrentIncomePerVisitor());
  if (!failure_.empty()) co_return;
  MoneyTable* table = enclosure_->moneyTable.Get();
  if (!table) co_return Fail("the elephants have no money table");
  // Read after the wait, as the mark the pile must fall below. If it is 10 and another visitor
  // pays 5 during the walk, the claim shows only once the pile is under 10, so a payment cannot be
  // taken for a claim.
  int pile = enclosure_->GetCurrentGold();
  Ref<Enclos> enclosure = enclosure_;
  // A point in front of the table, on the side facing away from the enclosure.
  walker_->WalkTo(table->transform().position() + gateOut_ * TABLE_FRONT);
  co_await Await([enclosure, pile] { return enclosure && enclosure->GetCurrentGold() < pile; }, WALK_SECONDS);
  if (timedOut_)
    co_return Fail(
        fmt::format("standing at the money table claimed nothing (the walk: {} {}, keeper at {:.2f} {:.2f}, table at "
                    "{:.2f} {:.2f})",
                    static_cast<int>(walker_->status()), walker_->failure(),
                    FindObjectOfType<PlayerManager>()->transform().position().x,
                    FindObjectOfType<PlayerManager>()->transform().position().z, table->transform().position().x,
                    table->transform().position().z));
  walker_->Stop();
  // The claim is already proven by the drop; this only gives the rest time to go. Running out of
  // time is no failure, and the line below prints whatever is left.
  co_await Await([enclosure] { return enclosure && enclosure->GetCurrentGold() == 0; }, BUTTON_SECONDS);
  Say(fmt::format("claimed at the money table: pile {}, gold {}", enclosure_->GetCurrentGold(), Gold()));
  walker_->WalkTo(gateSide_);
  // Ends when the walk does, whether or not it reached the spot.
  co_await Await([this] { return !walker_ || !walker_->walking(); }, WALK_SECONDS);
}

Routine EconomyBot::UpgradeAtThePanel() {
  // One income is enough here: the panel's claim button just needs something to take.
  co_await WaitForPile(enclosure_->GetCurrentIncomePerVisitor());
  if (!failure_.empty()) co_return;

  // A second elephant to carry in.
  auto* inventory = FindObjectOfType<InventoryManager>();
  // Noted before the key is pressed, since the new elephant is recognised by the count going up.
  // It is the one that the add button needs further down.
  int carried = inventory ? inventory->GetResourceAmmount(ResourceType::ELEPHANT) : 0;
  PressDebugKey(Key::W);
  co_await Await([inventory = Ref<InventoryManager>(inventory),
                  carried] { return inventory && inventory->GetResourceAmmount(ResourceType::ELEPHANT) > carried; },
                 BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the debug key W gave no elephant");

  Ref<UIEnclosManager> panel = panel_;
  // The species is checked too, so the panel opened for another enclosure does not count.
  auto panelOpen = [panel] {
    return panel && panel->IsShown() && panel->currentEnclosureAnimalType == ResourceType::ELEPHANT;
  };
  Ref<PointerWalker> walker = walker_;
  walker_->WalkTo(enclosure_->waypoint->transform.position());
  // Also ends when the walk stops, so a failed walk does not use up the whole time. That is why
  // the panel is tested afterwards, and not timedOut_.
  co_await Await([panelOpen, walker] { return panelOpen() || !walker || !walker->walking(); }, WALK_SECONDS);
  walker_->Stop();
  if (!panelOpen()) co_return Fail("the elephant's panel did not open again");

  Ref<Enclos> enclosure = enclosure_;
  co_await TapUntil(
      panel_->claimGoldButton, [enclosure] { return enclosure && enclosure->GetCurrentGold() == 0; }, BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the panel's claim button left gold in the pile");
  Say(fmt::format("claimed from the panel: gold {}", Gold()));
  co_await TapUntil(
      panel_->increaseMaxFoodButton, [enclosure] { return enclosure && enclosure->increaseFoodUpgradeCount > 0; },
      BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the feeder upgrade was not bought");
  Say(fmt::format("feeder upgrade bought: capacity {}, gold {}", enclosure_->GetMaxFoodCapacity(), Gold()));
  // Read before the tap, so the wait looks for one more than there were, whatever the number.
  int animals = enclosure_->numberOfAnimals;
  co_await TapUntil(
      panel_->addAnimalButton, [enclosure, animals] { return enclosure && enclosure->numberOfAnimals > animals; },
      BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the second elephant was not added");
  Say(fmt::format("elephants {}", enclosure_->numberOfAnimals));
  co_await TapUntil(panel_->closeButton, KeeperFree, BUTTON_SECONDS);
  if (timedOut_) co_return Fail("the panel's close button left the keeper locked");
}

// Passes over pads that are gone, bought, hidden or enclosures, and returns null when none is
// left. Equal prices keep the earlier pad: of 50, 30 and 30 it picks the second.
// WorldManager::instance must exist.
Platform* EconomyBot::CheapestPadOnOffer() const {
  Platform* best = nullptr;
  for (const Ref<Platform>& ref : WorldManager::instance->platforms) {
    Platform* p = ref.Get();
    if (!p || p->unlocked || !p->gameObject()->activeInHierarchy() || p->platformType == PLATFORM_TYPE::ENCLOSURE)
      continue;
    if (!best || p->initialCost < best->initialCost) best = p;
  }
  return best;
}

Routine EconomyBot::BuyAPad(Platform* pad) {
  // Cleared so that an earlier failure is not mistaken for one of this purchase. A null pad means
  // the cheapest on offer.
  failure_.clear();
  if (!pad) pad = CheapestPadOnOffer();
  if (!pad) co_return Fail("no pad is on offer");
  Ref<Platform> target = pad;
  // The centre is given in the pad's own space and has to be turned into a world position before
  // the keeper can walk to it.
  glm::vec3 centre = pad->transform().TransformPoint(Platform::relativeCenterPosition);
  const glm::vec3 start = FindObjectOfType<PlayerManager>()->transform().position();

  // Part of the price, then off the pad: what was paid stays with it.
  walker_->WalkTo(centre);
  // Ends at the first coin paid, so that the keeper turns back with the price only partly paid.
  co_await Await([target] { return target && target->currentUserPayment > 0; }, WALK_SECONDS);
  if (timedOut_) co_return Fail("walking onto the pad paid nothing");
  walker_->WalkTo(start);
  // A pad that disappears ends this wait too, hence the check on the next line.
  co_await Await([target] { return !target || !target->isPaying; }, WALK_SECONDS);
  if (!target) co_return Fail("the pad went away");
  // A cheap pad may be bought before the keeper is off it; the text then says so, and the wait for
  // unlocked below ends at once.
  Say(target->unlocked
          ? fmt::format("the pad was paid in full before the keeper stepped off: {}", target->initialCost)
          : fmt::format("paid {} of {} into the pad and stepped off", target->currentUserPayment, target->initialCost));

  // Back on it until it is bought.
  walker_->WalkTo(centre);
  co_await Await([target] { return target && target->unlocked; }, WALK_SECONDS);
  walker_->Stop();
  if (timedOut_) co_return Fail("the pad was not bought");
  Say(fmt::format("pad bought for {}, gold {}", target->initialCost, Gold()));
  // Gives the keeper time to return to the NORMAL phase before a caller goes on. The pad is
  // already bought, so a timeout here is not a failure.
  co_await Await(KeeperFree, BUTTON_SECONDS);
}

}  // namespace lumora
