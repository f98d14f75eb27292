// The whole zoo bought the way a player buys it: the keeper is walked by dragging onto the
// cheapest pad on offer, pays it at the game's rate, and goes on until no pad is left for sale.
// Only the game's own reachability and walkability checks decide what can be bought.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/bots/pointer_walker.h"
#include "core/inventory_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "player/player_manager.h"
#include "support/headless_fixture.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

constexpr int GOLD = 2'000'000'000;
constexpr int PAD_SECONDS = 60;
// After a purchase: the floor's animation, the mesh rebuild and the re-check of every pad.
constexpr double RECHECK_SECONDS = WorldManager::PLATFORM_ANMATION_LENGTH + 0.5;
// Pads for sale may appear a little after the re-check; this long without one is the end.
constexpr int OFFER_WAIT_FRAMES = 5 * 60;

// Frames of payment for what is left of a price: steps of 1.5 % of the price rounded up, the
// last one smaller (62 frames for 550).
constexpr int PaymentFrames(int price, int alreadyPaid = 0) {
  if (price <= alreadyPaid) return 0;
  long long step = (static_cast<long long>(price) * 15 + 999) / 1000;
  return static_cast<int>((price - alreadyPaid + step - 1) / step);
}
static_assert(PaymentFrames(550) == 62 && PaymentFrames(550, 549) == 1);

class BuyZooTest : public HeadlessFixture {
 protected:
  BuyZooTest() { engine().AddSystem(&ui_); }
  ~BuyZooTest() override { engine().RemoveSystem(&ui_); }

  int Gold() const { return inventory_ ? inventory_->GetResourceAmmount(ResourceType::GOLD) : 0; }
  GamePhase Phase() const { return keeper_ ? keeper_->GetGamePhase() : GamePhase::NORMAL; }

  // The cheapest pad shown for sale that the game would take payment for; the nearest on a tie.
  Platform* CheapestOnOffer() const {
    Platform* best = nullptr;
    for (Ref<Platform> ref : WorldManager::instance->platforms) {
      Platform* p = ref.Get();
      if (!p || p->unlocked || !p->gameObject()->activeInHierarchy()) continue;
      if (p->platformType == PLATFORM_TYPE::ENCLOSURE && !p->CheckIfUnlockableCanBeBought()) continue;
      if (!best || p->initialCost < best->initialCost ||
          (p->initialCost == best->initialCost && Distance(p) < Distance(best)))
        best = p;
    }
    return best;
  }
  static float Distance(const Platform* p) { return glm::length(p->transform().position() - Platform::COST_CENTER); }
  static glm::vec3 CentreOf(const Platform* p) {
    return p->transform().TransformPoint(Platform::relativeCenterPosition);
  }

  // Taps the panel's close button when the panel is shown; true while it is.
  bool CloseAnyPanel() {
    if (!panel_ || !panel_->IsShown()) return false;
    if (Time::frameCount() >= nextTapFrame_ && panel_->closeButton) {
      walker_->TapButton(*panel_->closeButton);
      nextTapFrame_ = Time::frameCount() + 10;
    }
    return true;
  }

  void StartZoo() {
    settings().SetInt("Inventory_GOLD", GOLD);
    MakeSdkReady();
    LoadGameScene(0);
    ASSERT_TRUE(StepUntil([] { return WorldManager::instance && WorldManager::instance->initialized; }, 600));
    ASSERT_TRUE(StepUntil(
        [this] {
          keeper_ = FindObjectOfType<PlayerManager>();
          return keeper_ && keeper_->initialized;
        },
        600));
    inventory_ = FindObjectOfType<InventoryManager>();
    panel_ = FindObjectOfType<UIEnclosManager>(true);
    Scene& run = engine().scenes().persistentScene();
    run.BeginBuild();
    walker_ = run.Create("Walker")->AddComponent<PointerWalker>();
    run.EndBuild();
    Step(2);
    ASSERT_EQ(Gold(), GOLD);
  }

  UiSystem ui_{true};  // taps reach the interface as in the game
  PlayerManager* keeper_ = nullptr;
  InventoryManager* inventory_ = nullptr;
  UIEnclosManager* panel_ = nullptr;
  PointerWalker* walker_ = nullptr;
  uint64_t nextTapFrame_ = 0;
};

TEST_F(BuyZooTest, TheKeeperWalksOntoTheCheapestPadOnOfferUntilEveryPadIsBought) {
  StartZoo();
  ASSERT_FALSE(HasFatalFailure());
  const size_t padCount = WorldManager::instance->platforms.size();
  long long total = 0;
  int bought = 0;
  std::printf("%-32s %-11s %9s %12s\n", "pad", "type", "distance", "price");

  for (;;) {
    // 1. The next pad on offer, once the last purchase has been re-checked.
    Platform* pad = nullptr;
    for (int i = 0; i < OFFER_WAIT_FRAMES && !(pad = CheapestOnOffer()); ++i) {
      CloseAnyPanel();
      Step();
    }
    if (!pad) break;
    Ref<Platform> target = pad;
    const std::string name = pad->gameObject()->name;
    const int price = pad->initialCost;
    const int paidBefore = pad->currentUserPayment;

    // 2. Walked onto it and paid, within a minute of game time.
    walker_->WalkTo(CentreOf(pad));
    int goldBefore = Gold();
    int paymentFrames = 0;
    long long paid = 0;
    const double deadline = Time::time() + PAD_SECONDS;
    while (target && !target->unlocked && Time::time() < deadline) {
      CloseAnyPanel();
      Step();
      int gold = Gold();
      if (gold < goldBefore) {
        ++paymentFrames;
        paid += goldBefore - gold;
      }
      goldBefore = gold;
      if (walker_->status() == PointerWalker::Status::FAILED) break;
    }
    walker_->Stop();
    ASSERT_TRUE(target && target->unlocked)
        << name << " (price " << price << ", " << Distance(pad) << " from the middle) was not bought in " << PAD_SECONDS
        << " s: " << (walker_->failure().empty() ? "the walk did not end" : walker_->failure());

    // 3. Paid in full, at the rate of the payment rule.
    const int remaining = price - paidBefore;
    EXPECT_EQ(paid, remaining) << name;
    EXPECT_EQ(paymentFrames, PaymentFrames(price, paidBefore)) << name;
    std::printf("%-32s %-11s %9.2f %12d\n", name.c_str(), NameOf(target->platformType), Distance(target.Get()), price);
    total += price;
    ++bought;

    // 4. Panels closed, the keeper free, the offer re-checked.
    ASSERT_TRUE(StepUntil([this] { return !CloseAnyPanel() && Phase() == GamePhase::NORMAL; }, 5 * 60))
        << "the keeper is still held after buying " << name;
    StepSeconds(RECHECK_SECONDS);
  }

  std::printf("bought %d pads for %lld gold in %.0f s of game time\n", bought, total, Time::time());
  std::vector<std::string> unsold;
  for (Ref<Platform> ref : WorldManager::instance->platforms)
    if (ref && !ref->unlocked) unsold.push_back(ref->gameObject()->name);
  EXPECT_TRUE(unsold.empty()) << unsold.size() << " of " << padCount << " pads never came on offer, the first "
                              << (unsold.empty() ? "" : unsold.front());
  EXPECT_EQ(static_cast<long long>(GOLD) - Gold(), total) << "the gold paid is the sum of the prices";
}

}  // namespace
}  // namespace lumora
