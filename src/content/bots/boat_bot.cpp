/*
 * Plays from feeding the elephants to the first paid visits and judges what it saw. Run is a
 * coroutine that walks and taps one step at a time, while Update samples the visitors and the
 * elephants' pile into watched_ and pile_. Run sets the pile's starting value, switches the
 * watching on, and then waits on the figures that Update keeps current. Failures come back through
 * failure_ or timedOut_, which Run checks before it goes on.
 */
#include "content/bots/boat_bot.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/bots/pointer_walker.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"
#include "visitors/visitor.h"
#include "visitors/visitor_emoji_player.h"
#include "zoo/enclos.h"
#include "zoo/money_table.h"

namespace lumora {
namespace {

bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

// The lists are searched in the order good, bad, look-at, so a picture found in two of them is
// named after the earlier one.
const char* FaceName(const VisitorEmojiPlayer& bubble, Picture face) {
  auto among = [face](const std::vector<Picture>& faces) {
    return std::find(faces.begin(), faces.end(), face) != faces.end();
  };
  if (among(bubble.GoodEmojis)) return "happy face";
  if (among(bubble.BadEmojis)) return "unhappy face";
  if (among(bubble.LookAtEmojis)) return "curious face";
  return "face";
}

// A missing label reads "?", so the line about the panel can still be written.
std::string TextOf(const Ref<Text>& text) { return text ? text->text : std::string("?"); }

}  // namespace

void BoatBot::Update() {
  // The override replaces the feeding bot's update, which would not run without this call.
  FeedingBot::Update();
  if (watching_) WatchVisitors();
}

// The cash text wins over a face when both are showing; an empty string means that the bubble
// shows nothing.
std::string BoatBot::Bubble(const Visitor& visitor) const {
  const VisitorEmojiPlayer* bubble = visitor.emojiPlayer.Get();
  if (!bubble) return "";
  if (bubble->cashText && Shown(bubble->cashText->gameObject())) return bubble->cashText->text;
  if (bubble->emojiImage && Shown(bubble->emojiImage->gameObject()))
    return FaceName(*bubble, bubble->emojiImage->picture);
  return "";
}

// Compares each visitor with what was noted on the previous call, so that a change is reported
// once and not on each update. Entries are not removed from watched_, so a visitor's place in it,
// plus one, serves as its number in the log.
void BoatBot::WatchVisitors() {
  for (Visitor* v : FindObjectsOfType<Visitor>()) {
    auto known = std::find_if(watched_.begin(), watched_.end(), [v](const Watched& w) { return w.visitor.Get() == v; });
    if (known == watched_.end()) {
      watched_.emplace_back().visitor = v;
      // Adding an element may move the vector's storage and leave the iterator dangling, so it is
      // pointed anew at the last element.
      known = watched_.end() - 1;
    }
    Watched& w = *known;
    const NavMeshAgent* agent = v->agent.Get();
    // A negative setOff means "not yet": only the first path counts, and later walks around the
    // zoo leave the time alone.
    if (w.setOff < 0.0 && agent && agent->hasPath()) {
      w.setOff = Time::time();
      Say(fmt::format("visitor {} sets off from the pier at {:.2f} s", known - watched_.begin() + 1, w.setOff));
    }
    std::string bubble = Bubble(*v);
    // A bubble that keeps showing "+5" for many updates is one change, and so counts as one
    // payment.
    if (bubble != w.bubble) {
      w.bubble = bubble;
      if (!bubble.empty()) Say(fmt::format("visitor {} shows {}", known - watched_.begin() + 1, bubble));
      if (bubble.starts_with('+')) ++w.payments;
    }
  }
  // Payments: the pile grows by one visitor's income at a time.
  if (enclosure_ && enclosure_->GetCurrentGold() > pile_) {
    // The difference covers all that came in since the last look: a pile going from 10 to 30 gives
    // one line with 20, even if two visitors paid.
    int paid = enclosure_->GetCurrentGold() - pile_;
    pile_ = enclosure_->GetCurrentGold();
    const MoneyTable* table = enclosure_->moneyTable.Get();
    Say(fmt::format("the elephants got {}; pile {}, {} bills on the money table", paid, pile_,
                    table ? table->VisibleBillCount() : 0));
  }
}

// Counts only visitors already seen, so it is 0 while watched_ is still empty; a caller has to
// check the size as well.
int BoatBot::UnpaidVisitors() const {
  return static_cast<int>(
      std::count_if(watched_.begin(), watched_.end(), [](const Watched& w) { return w.payments == 0; }));
}

Routine BoatBot::Run() {
  // 1. A fed elephant, as the feeding bot leaves it.
  co_await FeedElephants();
  if (!failure_.empty()) co_return Finish(false, failure_);
  Say(fedSummary_);
  auto* keeper = FindObjectOfType<PlayerManager>();
  if (!keeper) co_return Finish(false, "the zoo has no keeper");
  // Remembered from where the feeding left the keeper, who returns to this spot to watch.
  const glm::vec3 gateSide = keeper->transform().position();

  // 2. Out onto the pier, until the boat's panel opens.
  boat_ = FindObjectOfType<Boat>();
  // The maximum has to start at 0, or the wait for it to rise above 0 after the tap would prove
  // nothing.
  if (boat_ && boat_->maxVisitorNumber != 0) co_return Finish(false, "a new save's boat already brings visitors");
  co_await WalkOntoThePier();
  if (!failure_.empty()) co_return Finish(false, failure_);
  UIBoatManager* panel = boat_->uiBoatManager.Get();
  Say(fmt::format("boat panel open: visitors {}, price {}, speed {}, price {}", TextOf(panel->maxNumberOfVisitorText),
                  TextOf(panel->maxNumberOfVisitorUpgradPriceText), TextOf(panel->visitorSpeedFactorText),
                  TextOf(panel->visitorSpeedFactorUpgradePriceText)));

  // 3. The free upgrade, then the panel closed.
  pile_ = enclosure_->GetCurrentGold();
  watching_ = true;
  // The conditions hold a Ref and test it each time, so a boat that goes away during the wait is
  // noticed.
  Ref<Boat> boat = boat_;
  co_await TapUntil(
      panel->maxNumberOfVisitorButton, [boat] { return boat && boat->maxVisitorNumber > 0; }, BUTTON_SECONDS);
  if (timedOut_) co_return Finish(false, "tapping the visitors' upgrade did not raise the maximum");
  Say(fmt::format("upgrade taken: at most {} visitors; next price {}", boat_->maxVisitorNumber,
                  TextOf(panel->maxNumberOfVisitorUpgradPriceText)));
  co_await TapUntil(
      panel->closeButton,
      [keeper = Ref<PlayerManager>(keeper)] { return keeper && keeper->GetGamePhase() == GamePhase::NORMAL; },
      BUTTON_SECONDS);
  if (timedOut_) co_return Finish(false, "tapping the boat panel's close button left the keeper locked");

  // 4. Back beside the gate (off the money table, so the bills stay), and watch.
  walker_->WalkTo(gateSide);
  const int batch = boat_->maxVisitorNumber;
  // Both halves are needed: before the first visitor is seen, nobody is unpaid.
  co_await Await([this, batch] { return static_cast<int>(watched_.size()) >= batch && UnpaidVisitors() == 0; },
                 VISITS_SECONDS);
  walker_->Stop();
  // Tested before the timeout, so that visitors who never appeared get a verdict of their own and
  // are not reported as unpaid.
  if (static_cast<int>(watched_.size()) < batch)
    co_return Finish(false, fmt::format("{} of {} visitors came off the boat", watched_.size(), batch));
  if (timedOut_)
    co_return Finish(false, fmt::format("{} of {} visitors paid the elephants in {:.0f} s", batch - UnpaidVisitors(),
                                        batch, VISITS_SECONDS));

  // 5. The verdict: the batch one second apart, and bills on the table.
  std::vector<double> setOff;
  for (const Watched& w : watched_) setOff.push_back(w.setOff);
  // The list is in the order the visitors were found, so the times are sorted before neighbours
  // are compared. With a gap of 1.0 and a slack of 0.1, starts 1.05 s apart pass and 1.2 s fail; a
  // single visitor leaves nothing to compare.
  std::sort(setOff.begin(), setOff.end());
  for (size_t i = 1; i < setOff.size(); ++i)
    if (std::abs(setOff[i] - setOff[i - 1] - UNLOAD_GAP) > UNLOAD_SLACK)
      co_return Finish(false, fmt::format("visitors set off {:.2f} s apart", setOff[i] - setOff[i - 1]));
  const MoneyTable* table = enclosure_->moneyTable.Get();
  int bills = table ? table->VisibleBillCount() : 0;
  if (bills == 0) co_return Finish(false, fmt::format("the pile is {} but the money table shows no bills", pile_));
  Finish(true,
         fmt::format("{} visitors paid the elephants; pile {}, {} bills on the money table, in {:.1f} s of game time",
                     batch, pile_, bills, Time::time()));
}

}  // namespace lumora
