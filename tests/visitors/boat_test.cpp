// The boat: its panel, the two upgrades with their price tables, the batches it unloads and
// the visitors a reloaded zoo starts with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_names.h"
#include "platform/engine/time.h"
#include "tutorial/onboarding_manager.h"
#include "visitors/visitor_scene.h"

namespace lumora::test {
namespace {

// Drives the boat through its panel in a headless zoo: saved values go into the settings, Build
// loads a scene over them, the keeper steps into the boat's trigger, and taps on the opened panel
// buy upgrades. The tests then follow a purchase outwards to the gold, the stored keys, the button
// states, the unloaded visitors and the speed of their agents. Stored values have to be in place
// before Build, because the new boat starts from them. A second opening needs KeeperAway before
// the next KeeperToBoat. The extra-cash amount is a plain calculation and is checked without a
// scene.
class BoatTest : public VisitorScene {
 protected:
  // A player's tap: nothing when the button is not interactable.
  static void Click(const Ref<Button>& button) { button->Click(); }
};

// Starts with no gold and nothing stored for the boat, so the free first upgrade is the only one
// within reach. One long run then follows that purchase from the tap to the boat's loop, since
// each stage depends on the time at which the batch was unloaded.
TEST_F(BoatTest, ANewGameOffersTheFirstVisitorsFreeAndTheBatchWalksOffOneSecondApart) {
  Build({{.name = "Pen", .x = 6, .animals = 1, .food = 500}});
  Step(5);
  KeeperToBoat();

  // The panel of a new game.
  ASSERT_TRUE(panel->IsShown());
  // An open panel holds the game in the LOCKED phase; closing it brings NORMAL back.
  EXPECT_EQ(keeperManager->GetGamePhase(), GamePhase::LOCKED);
  EXPECT_EQ(Shown(panel->maxNumberOfVisitorText), "0");
  EXPECT_EQ(Shown(panel->visitorSpeedFactorText), "100");
  EXPECT_EQ(Shown(panel->maxNumberOfVisitorUpgradPriceText), "FREE");
  EXPECT_EQ(Shown(panel->visitorSpeedFactorUpgradePriceText), "100");
  EXPECT_TRUE(panel->maxNumberOfVisitorButton->interactable);
  EXPECT_FALSE(panel->visitorSpeedFactorButton->interactable) << "no gold for the speed";
  EXPECT_TRUE(Visitors().empty());

  // The free upgrade: one boat batch allowed.
  Click(panel->maxNumberOfVisitorButton);
  EXPECT_EQ(boat->maxVisitorNumber, 4);
  EXPECT_EQ(settings().GetInt("Boat100_MAX_VISITOR"), 4);
  EXPECT_EQ(settings().GetInt("Boat100_MAX_VISITOR_UPGRADES_COUNT"), 1);
  EXPECT_EQ(Shown(panel->maxNumberOfVisitorText), "4");
  EXPECT_EQ(Shown(panel->maxNumberOfVisitorUpgradPriceText), "600");
  EXPECT_FALSE(panel->maxNumberOfVisitorButton->interactable);
  EXPECT_EQ(audio.PlayCount("Upgrade"), 1);
  EXPECT_EQ(Taps(), 1);
  EXPECT_EQ(AnalyticsCount("numberOfVisitors_4"), 1);

  // The batch: every figure steps off in its own look, each a second after the one before.
  Step();
  // The whole batch exists after one step. Only the departures are staggered, through startDelay,
  // so the count can be checked before anyone walks.
  std::vector<Visitor*> batch = Visitors();
  ASSERT_EQ(batch.size(), 4u);
  for (const Ref<VisitorSkinManager>& figure : boat->fakeVisitors) EXPECT_FALSE(figure->gameObject()->activeSelf());
  std::vector<double> leftAt(batch.size(), -1.0);
  for (size_t i = 0; i < batch.size(); ++i) {
    EXPECT_FLOAT_EQ(batch[i]->startDelay, static_cast<float>(i));
    // Visitor i takes over from figure i, so the order of the two lists has to match for the
    // bodies to agree.
    EXPECT_EQ(batch[i]->GetComponent<VisitorSkinManager>()->bodyRenderer->materials.front().name,
              boat->fakeVisitors[i]->bodyRenderer->materials.front().name);
    NavMeshHit hit;
    // The small radius of 0.1 makes the sample speak for the spot the visitor stands on, not for
    // the path nearby.
    ASSERT_TRUE(NavMesh::SamplePosition(batch[i]->transform().position(), hit, 0.1f));
    EXPECT_EQ(hit.area, NavArea::VisitorOnly) << "unloaded onto the pier";
  }
  double unloaded = Time::time();
  // A visitor has left once its agent first has a path. The time is noted on that step and kept,
  // with -1 meaning not yet, and the quarter second allowed below absorbs the coarseness of
  // checking once per step.
  ASSERT_TRUE(StepUntil(
      [&] {
        for (size_t i = 0; i < batch.size(); ++i)
          if (leftAt[i] < 0 && batch[i]->GetComponent<NavMeshAgent>()->hasPath()) leftAt[i] = Time::time();
        return std::all_of(leftAt.begin(), leftAt.end(), [](double t) { return t >= 0; });
      },
      600));
  for (size_t i = 0; i < batch.size(); ++i)
    EXPECT_NEAR(leftAt[i] - unloaded, static_cast<double>(i), 0.25) << "visitor " << i;

  // Six seconds to walk off, then the loop; the figures board again halfway, in new looks.
  StepSeconds(Boat::TIME_FOR_VISITOR_TO_LEAVE_BOAT - (Time::time() - unloaded) + 0.1);
  EXPECT_TRUE(boatAnimation->IsPlaying(Boat::BOAT_LOOP_CLIP));
  EXPECT_FALSE(boat->fakeVisitors[0]->gameObject()->activeSelf());
  StepSeconds(BOAT_LOOP_LENGTH / 2);
  for (const Ref<VisitorSkinManager>& figure : boat->fakeVisitors) EXPECT_TRUE(figure->gameObject()->activeSelf());

  // The zoo is full: no second batch.
  StepSeconds(30);
  EXPECT_EQ(Visitors().size(), 4u);
  EXPECT_EQ(boat->currentVisitorNumber, 4);
}

// The price is looked up by the number of upgrades bought, and counts beyond the table use its
// last entry: 26, 27 and 60 all cost 1000000000. The labels shorten thousands to K and millions to
// M, with no larger unit, so that price reads 1000M.
TEST_F(BoatTest, TheVisitorPriceFollowsItsTableAndStaysAtTheLastOneFromThe27thUpgrade) {
  struct Case {
    int upgradesBought;
    int price;
    const char* shown;
  };
  const Case cases[] = {
      {0, 0, "FREE"},           {1, 600, "600"},         {2, 3000, "3000"},         {3, 10000, "10K"},
      {12, 1250000, "1.2M"},    {25, 800000000, "800M"}, {26, 1000000000, "1000M"}, {27, 1000000000, "1000M"},
      {60, 1000000000, "1000M"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upgradesBought);
    // Only the count is stored, not the visitor maximum. The price must come from the count alone,
    // and the maximum still starts at 0 for the purchases after the loop.
    StoreBoat(Boat::MAX_VISITOR_UPGRADES_COUNT_PPREF, c.upgradesBought);
    // Each case rebuilds the zoo on the same store, and Build writes the gold anew. The scene of
    // the last case, with 60 upgrades, is the one the purchases below use.
    Build({}, 2000000000, true);
    Step(2);
    EXPECT_EQ(boat->MaxVisitorNumberUpgradePrice(), c.price);
    KeeperToBoat();
    EXPECT_EQ(Shown(panel->maxNumberOfVisitorUpgradPriceText), c.shown);
  }

  // A purchase past the end of the table pays the last price and offers it again.
  ASSERT_TRUE(panel->maxNumberOfVisitorButton->interactable);
  Click(panel->maxNumberOfVisitorButton);
  EXPECT_EQ(Gold(), 1000000000);
  EXPECT_EQ(settings().GetInt("Boat100_MAX_VISITOR_UPGRADES_COUNT"), 61);
  EXPECT_EQ(boat->MaxVisitorNumberUpgradePrice(), 1000000000);
  EXPECT_TRUE(panel->maxNumberOfVisitorButton->interactable);
  Click(panel->maxNumberOfVisitorButton);
  EXPECT_EQ(Gold(), 0);
  EXPECT_FALSE(panel->maxNumberOfVisitorButton->interactable);
  // With the gold at 0 this third tap lands on a dark button. Two purchases of 4 visitors each
  // therefore leave the maximum at 8.
  Click(panel->maxNumberOfVisitorButton);
  EXPECT_EQ(settings().GetInt("Boat100_MAX_VISITOR"), 8) << "an upgrade out of reach buys nothing";
}

TEST_F(BoatTest, TenSpeedUpgradesReach150AndTheButtonNeverActsAgain) {
  Build({}, 2000000000);
  Step(2);
  KeeperToBoat();
  // The free batch comes first so that there are visitors whose agents can show the new speed. It
  // also accounts for one of the 11 upgrade sounds counted at the end.
  Click(panel->maxNumberOfVisitorButton);
  StepUntil([this] { return Visitors().size() == 4; });

  // Entry i is the label after purchase i, which is the price of the following step. The first
  // price, 100, is therefore absent and the list ends in Max.
  const char* nextPrice[] = {"1000", "6000", "25K", "60K", "150K", "1M", "6M", "15M", "320M", "Max"};
  int spent = 0;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(panel->visitorSpeedFactorButton->interactable);
    spent += Boat::VISITOR_SPEED_PRICES[static_cast<size_t>(i)];
    Click(panel->visitorSpeedFactorButton);
    EXPECT_EQ(Shown(panel->visitorSpeedFactorText), std::to_string(100 + 5 * (i + 1)));
    EXPECT_EQ(Shown(panel->visitorSpeedFactorUpgradePriceText), nextPrice[i]);
  }
  EXPECT_EQ(Gold(), 2000000000 - spent);
  EXPECT_EQ(settings().GetInt("Boat100_VISITOR_SPEED"), 150);
  EXPECT_EQ(settings().GetInt("Boat100_VISITOR_SPEED_UPGRADES_COUNT"), 10);
  EXPECT_FALSE(panel->visitorSpeedFactorButton->interactable);
  // The factor is a percentage applied to 1.15: 150 gives 1.5 x 1.15 = 1.725. Visitors already
  // unloaded must get it too, not just later batches.
  for (Visitor* v : Visitors()) EXPECT_NEAR(v->GetComponent<NavMeshAgent>()->speed, 1.5f * 1.15f, 1e-5f);

  // Whatever the gold, the top speed is never sold again, here or at the next opening.
  boat->UpgradeVisitorSpeed();
  EXPECT_EQ(boat->currentVisitorSpeedFactor, 150);
  EXPECT_EQ(Gold(), 2000000000 - spent);
  panel->ClosePanelBoat();
  KeeperAway();
  KeeperToBoat();
  EXPECT_EQ(Shown(panel->visitorSpeedFactorUpgradePriceText), "Max");
  EXPECT_FALSE(panel->visitorSpeedFactorButton->interactable);
  EXPECT_EQ(audio.PlayCount("Upgrade"), 11);
}

// Visitors restored from a saved maximum appear together on the path with no start delay, unlike a
// bought batch, which starts on the pier. The figures stay on deck and the loop stays still,
// because nobody has left the boat.
TEST_F(BoatTest, AReloadedZooStartsWithItsVisitorsOnThePathsAndNoBatch) {
  StoreBoat(Boat::MAX_VISITOR_PPREF, 12);
  StoreBoat(Boat::MAX_VISITOR_UPGRADES_COUNT_PPREF, 3);
  StoreBoat(Boat::VISITOR_SPEED_PPREF, 120);
  // The gold is exactly the price after three upgrades, 10000, so the purchase at the end of the
  // test is just affordable.
  Build({{.name = "Pen", .x = 6, .animals = 1, .food = 500}}, 10000);
  // Stops at the first step that has any visitor at all, so the count of 12 that follows proves
  // they were not created over several steps.
  ASSERT_TRUE(StepUntil([this] { return !Visitors().empty(); }, 10));
  std::vector<Visitor*> first = Visitors();
  ASSERT_EQ(first.size(), 12u) << "all at once";
  for (Visitor* v : first) {
    EXPECT_FLOAT_EQ(v->startDelay, 0.0f);
    EXPECT_NEAR(v->GetComponent<NavMeshAgent>()->speed, 1.2f * 1.15f, 1e-5f);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(v->transform().position(), hit, 0.1f));
    EXPECT_EQ(hit.area, NavArea::Path);
  }
  for (const Ref<VisitorSkinManager>& figure : boat->fakeVisitors) EXPECT_TRUE(figure->gameObject()->activeSelf());
  StepSeconds(30);
  EXPECT_EQ(Visitors().size(), 12u);
  EXPECT_FALSE(boatAnimation->IsPlaying());

  // Raising the maximum brings the next batch.
  KeeperToBoat();
  EXPECT_EQ(Shown(panel->maxNumberOfVisitorText), "12");
  EXPECT_EQ(Shown(panel->maxNumberOfVisitorUpgradPriceText), "10K");
  Click(panel->maxNumberOfVisitorButton);
  Step(2);
  EXPECT_EQ(Visitors().size(), 16u);
  EXPECT_EQ(boat->currentVisitorNumber, 16);
}

// The open flag outlives the panel: closing hides the panel but leaves isCanvasOpen set while the
// keeper stands in the trigger, and leaving clears it. Without that, the panel would pop up again
// right after being closed.
TEST_F(BoatTest, ThePanelReopensOnlyAfterTheKeeperLeftAndEveryOpeningRebindsTheButtons) {
  Build({}, 0);
  Step(2);
  KeeperToBoat();
  ASSERT_TRUE(panel->IsShown());
  Click(panel->closeButton);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(keeperManager->GetGamePhase(), GamePhase::NORMAL);

  Step(30);  // standing still inside
  EXPECT_FALSE(panel->IsShown());
  EXPECT_TRUE(boat->isCanvasOpen);

  KeeperAway();
  EXPECT_FALSE(boat->isCanvasOpen);
  KeeperToBoat();
  EXPECT_TRUE(panel->IsShown());
  KeeperAway();
  KeeperToBoat();

  // Three openings, one listener: a tap buys one upgrade.
  Click(panel->maxNumberOfVisitorButton);
  EXPECT_EQ(boat->maxVisitorNumber, 4);
  EXPECT_EQ(settings().GetInt("Boat100_MAX_VISITOR_UPGRADES_COUNT"), 1);
  // Each opening has to replace the previous listener. If they piled up, this tap after three
  // openings would buy three upgrades.
  EXPECT_EQ(panel->maxNumberOfVisitorButton->onClick.Count(), 1u);
}

// The offer is the dearer price plus a tenth, rounded up, then limited by a cap that grows with
// the unlocked value. For 15001 that is 16501.1, so 16502; for 1000 it would be 1100, but an
// unlocked value of 0 caps it at 1000.
TEST(BoatExtraCash, ATenthMoreThanTheDearerUpgradeCappedByTheZoosSize) {
  struct Case {
    const char* label;
    int visitorPrice, speedPrice, unlocked, offered;
  };
  const Case cases[] = {
      {"a tenth more, rounded up", 0, 100, 0, 110}, {"the dearer of the two", 3000, 1000, 10, 3300},
      {"rounded up", 15001, 100, 10, 16502},        {"capped by one enclosure", 600, 1000, 0, 1000},
      {"capped by five", 1000000, 60000, 4, 20000}, {"the last cap for big zoos", 1000000000, 320000000, 40, 1700000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIBoatManager::ExtraCashAmount(c.visitorPrice, c.speedPrice, c.unlocked), c.offered) << c.label;
}

TEST_F(BoatTest, BuyingOneUpgradeRefreshesBothButtons) {
  StoreBoat(Boat::MAX_VISITOR_PPREF, 4);
  StoreBoat(Boat::MAX_VISITOR_UPGRADES_COUNT_PPREF, 1);  // the next batch costs 600
  // Enough for either upgrade alone, 600 or 100, but not for both, so buying one has to change the
  // state of the other.
  Build({}, 650);
  Step(2);
  KeeperToBoat();
  ASSERT_TRUE(panel->maxNumberOfVisitorButton->interactable);
  ASSERT_TRUE(panel->visitorSpeedFactorButton->interactable);

  Click(panel->visitorSpeedFactorButton);  // 100 paid: 550 left, short of the batch
  EXPECT_EQ(Gold(), 550);
  EXPECT_FALSE(panel->maxNumberOfVisitorButton->interactable) << "the other button goes dark too";
  EXPECT_FALSE(panel->visitorSpeedFactorButton->interactable) << "the next speed costs 1000";
}

// The dearer upgrade costs 3000 after two purchases, so a tenth more would be 3300, which the cap
// cuts to 3000. One upgrade out of reach is enough for an offer, even though the speed upgrade is
// affordable.
TEST_F(BoatTest, AnUpgradeOutOfReachOffersExtraCashThatRefreshesTheButtonsWhenRewarded) {
  settings().SetInt("ELEPHANT", 1);
  settings().SetInt("LION", 1);  // two enclosures: capped at 3000
  StoreBoat(Boat::MAX_VISITOR_UPGRADES_COUNT_PPREF, 2);
  StoreBoat(Boat::VISITOR_SPEED_UPGRADES_COUNT_PPREF, 1);
  StoreBoat(Boat::VISITOR_SPEED_PPREF, 105);
  Build({}, 2000);
  Step(2);
  KeeperToBoat();
  EXPECT_FALSE(panel->maxNumberOfVisitorButton->interactable);
  EXPECT_TRUE(panel->visitorSpeedFactorButton->interactable);
  ASSERT_EQ(monetization->extraCashCount, 1);
  EXPECT_EQ(monetization->lastExtraCash->goldAmmount, 3000);
  EXPECT_EQ(Gold(), 2000) << "an offer grants nothing by itself";

  // Runs the reward by hand. 2000 + 3000 = 5000 covers the 3000 upgrade, and the button must light
  // up while the panel stays open.
  monetization->lastExtraCash->action();
  EXPECT_EQ(Gold(), 5000);
  EXPECT_TRUE(panel->maxNumberOfVisitorButton->interactable);

  // Everything affordable: no offer; a running tutorial: no offer either.
  panel->ClosePanelBoat();
  KeeperAway();
  KeeperToBoat();
  EXPECT_EQ(monetization->extraCashCount, 1);
  panel->ClosePanelBoat();
  KeeperAway();
  // Empties the purse so that an offer would be due again; the running tutorial is then the one
  // thing holding it back.
  inventory->ConsumeResource(5000, ResourceType::GOLD);
  ActiveScene().Create("OnboardingManager")->AddComponent<OnboardingManager>();
  KeeperToBoat();
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(monetization->extraCashCount, 1);
}

}  // namespace
}  // namespace lumora::test
