// The money table: how many bills a pile shows, what each collection step takes, the pace of
// steps, taps and sound, and the bills flying to the keeper.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "zoo/pen_scene.h"

namespace lumora::test {
namespace {

// One pile and how collecting it must go. The steps are what the purse gains each time and add up
// to the pile. At 20 gold a payment, 1000 gold would be fifty bills, but only the ten built on the
// table can show; 50 gold rounds up to three.
struct PileCase {
  const char* label;
  int pile;
  int shown;
  std::vector<int> steps;
};
void PrintTo(const PileCase& c, std::ostream* os) { *os << c.label; }

class PileCollection : public PenScene, public ::testing::WithParamInterface<PileCase> {};

TEST_P(PileCollection, ShowsOneBillPerPaymentAndTakesItStepByStep) {
  const PileCase& c = GetParam();
  Build(2, 1000, c.pile);  // two animals: 20 gold a visitor
  ASSERT_EQ(enclos->GetCurrentIncomePerVisitor(), 20);
  EXPECT_EQ(ShownBills(), c.shown);

  Walk(keeper, TABLE_AT);
  std::vector<int> taken;
  // Starting from 0 makes the entry frame's take, made inside Walk, the first entry of the list.
  int before = 0;
  int flown = 0;
  // The limit of 120 frames ends the loop if the pile never empties, so the checks below fail
  // instead of the test hanging.
  for (int frame = 0; frame < 120 && enclos->GetCurrentGold() > 0; ++frame) {
    int flying = FlyingBills();
    Step();
    if (Gold() != before) taken.push_back(Gold() - before);
    before = Gold();
    flown += FlyingBills() > flying ? 1 : 0;
  }
  // The keeper's entry frame already took the first step.
  EXPECT_EQ(taken, c.steps);
  EXPECT_EQ(Gold(), c.pile);
  // The default of -1 tells a missing key from a stored 0: the emptied pile must have been written
  // back.
  EXPECT_EQ(settings().GetInt(std::string(ID) + "_GOLD", -1), 0);
  Step();
  EXPECT_EQ(ShownBills(), 0);
  EXPECT_EQ(flown, static_cast<int>(c.steps.size()) - 1) << "one flying bill per step after the entry frame";

  Walk(keeper, AWAY);
  StepSeconds(3);
  EXPECT_EQ(FlyingBills(), 0) << "every bill reached the keeper and went";
}

INSTANTIATE_TEST_SUITE_P(
    MoneyTable, PileCollection,
    ::testing::Values(PileCase{"big_pile_every_bill", 1000, 10, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
                      PileCase{"three_payments", 60, 3, {20, 20, 20}},
                      PileCase{"a_part_payment_last", 50, 3, {20, 20, 10}}),
    [](const auto& info) { return std::string(info.param.label); });

using MoneyTableTest = PenScene;

TEST_F(MoneyTableTest, StepsTapsAndSoundKeepTheirOwnPace) {
  Build(2, 1000, 100000);
  int tapsBefore = Taps();
  // The keeper is placed without the Step that Walk would add, so the entry frame falls inside the
  // first collect call and is counted.
  keeper->transform.SetPosition(TABLE_AT + glm::vec3(0.0f, 1.0f, 0.0f));
  // A visitor pays every frame, so the pile never runs out while the keeper stands there.
  auto collect = [&](int frames) {
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
      enclos->GenerateGold();
      int before = Gold();
      Step();
      steps += Gold() > before ? 1 : 0;
    }
    return steps;
  };
  // Thirty steps in sixty frames fit a frame of 1/60 s: one frame, 0.0167 s, is too short for the
  // pace and two, 0.0333 s, are just enough.
  EXPECT_EQ(collect(60), 30) << "a step at most every 0.033 s";
  EXPECT_EQ(Taps() - tapsBefore, 4) << "a tap at most every 0.25 s";
  EXPECT_EQ(audio.PlayCount("CollectCash"), 1);
  // With the first sixty this makes 126 frames, 2.1 s at that rate, so exactly one more sound is
  // due.
  collect(66);
  EXPECT_EQ(audio.PlayCount("CollectCash"), 2) << "the cash sound at most every 2 s";

  Walk(keeper, AWAY);
  // Read after Walk has stepped the frame of leaving, so a last take in that frame would not count
  // against the check.
  int left = enclos->GetCurrentGold();
  Step(30);
  EXPECT_EQ(enclos->GetCurrentGold(), left) << "collecting stops when the keeper steps off";
}

TEST_F(MoneyTableTest, AnEmptyPileGivesNoSoundAndNoTap) {
  Build(2, 1000);
  int tapsBefore = Taps();
  Walk(keeper, TABLE_AT);
  Step(30);
  EXPECT_EQ(Taps(), tapsBefore);
  EXPECT_EQ(audio.PlayCount("CollectCash"), 0);
  EXPECT_EQ(FlyingBills(), 0);
  EXPECT_FALSE(panel->IsShown()) << "the table lies outside the pen's trigger";
}

TEST_F(MoneyTableTest, AVisitorPaymentAddsABillAndTheRightStep) {
  Build(2, 1000, 40);
  EXPECT_EQ(ShownBills(), 2);
  // One payment takes the pile from 40 to 60 gold, which is three bills at 20 each.
  enclos->GenerateGold();
  EXPECT_EQ(ShownBills(), 3);
  EXPECT_EQ(moneyTable->goldAmmountToClaim, 20);
  enclos->EmptyGolds();
  EXPECT_EQ(ShownBills(), 0);
}

TEST_F(MoneyTableTest, APileClaimedFromThePanelLeavesNoBillsOnTheTable) {
  Build(2, 1000, 40);
  ASSERT_EQ(ShownBills(), 2);
  enclos->ClaimGold();
  EXPECT_EQ(enclos->GetCurrentGold(), 0);
  EXPECT_EQ(ShownBills(), 0);
}

TEST_F(MoneyTableTest, PayingAtAPadForOneSecondSendsAtMostSevenBills) {
  Build();
  Scene& s = ActiveScene();
  s.BeginBuild();
  auto* payer = keeper->AddComponent<PlayerMoneyInstantiator>();
  payer->moneyTemplate = money::MakeFlyingBill;
  s.EndBuild();
  int made = 0;
  for (int frame = 0; frame <= 60; ++frame) {
    int before = FlyingBills();
    payer->InstantiateMoney(keeper->transform.position() + glm::vec3(0.0f, 0.0f, 20.0f));
    // Counted around the call alone, before Step, so a bill that goes during Step cannot lower the
    // total.
    made += FlyingBills() - before;
    Step();
  }
  EXPECT_EQ(made, 7);
  EXPECT_EQ(PlayerMoneyInstantiator::instance.Get(), payer);
}

}  // namespace
}  // namespace lumora::test
