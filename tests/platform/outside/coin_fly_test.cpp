// The coin-fly effect, headless: coins queue one after another, fly to the target and land.
#include <gtest/gtest.h>

#include "platform/outside/coin_fly.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_scene.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

class CoinFlyTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    Canvas* hud = test::MakeCanvas(scene());
    counter = test::MakeElement(scene(), hud->gameObject(), {0, 1}, {200, 80}, {160, -80}, "GoldCounter");
    CoinFly::SetTarget(counter);
    CoinFly::onCoinLanded.Add([this] { ++landed; });
  }

  std::vector<GameObject*> Coins() {
    std::vector<GameObject*> out;
    for (Image* img : ActiveScene().FindObjectsOfType<Image>())
      if (img->gameObject()->name == "Coin") out.push_back(img->gameObject());
    return out;
  }

  test::ViewportGuard viewport;
  RectTransform* counter = nullptr;
  int landed = 0;
};

TEST_F(CoinFlyTest, CoinsLandOneAfterAnotherAtTheCounter) {
  glm::vec2 from{270, 300};
  CoinFly::Start(from, 3);
  EXPECT_EQ(CoinFly::flyingCount(), 3);
  // About 0.6 s for the first, a stagger later each next one.
  StepSeconds(CoinFly::FLIGHT_SECONDS - 0.05);
  EXPECT_EQ(landed, 0);
  glm::vec2 target = CoinFly::TargetScreenPoint();
  EXPECT_NEAR(target.x, 80, 1e-3);  // the counter's centre: (160, 1920 - 80) reference pixels
  EXPECT_NEAR(target.y, 920, 1e-3);
  std::vector<GameObject*> coins = Coins();
  ASSERT_EQ(coins.size(), 3u);
  glm::vec2 first(coins[0]->transform.position());
  EXPECT_LT(glm::distance(first, target), glm::distance(from, target) * 0.2f) << "the first coin is nearly there";

  StepSeconds(0.07);
  EXPECT_EQ(landed, 1) << "the second coin is a stagger behind";
  EXPECT_TRUE(StepUntil([] { return CoinFly::flyingCount() == 0; }, 60));
  EXPECT_EQ(landed, 3);
  Step();
  EXPECT_TRUE(Coins().empty()) << "landed coins are removed";
}

TEST_F(CoinFlyTest, ABigPileFliesAsAFewCoinsAndNothingFliesForNone) {
  CoinFly::Start({100, 100}, 0);
  CoinFly::Start({100, 100}, -5);
  EXPECT_EQ(CoinFly::flyingCount(), 0);
  CoinFly::Start({100, 100}, 7200);
  EXPECT_EQ(CoinFly::flyingCount(), CoinFly::MAX_COINS);
  EXPECT_TRUE(StepUntil([] { return CoinFly::flyingCount() == 0; }, 180));
  EXPECT_EQ(landed, CoinFly::MAX_COINS);
}

// Gold spent: the coins leave the counter for the button that bought something, and none of
// them lands on the counter (it must not pop as if gold came in).
TEST_F(CoinFlyTest, SpentCoinsLeaveTheCounterForTheButtonAndNeverLandOnIt) {
  glm::vec2 button{400, 200};
  CoinFly::Spend(button, 4);
  EXPECT_EQ(CoinFly::flyingCount(), 4);
  Step();
  std::vector<GameObject*> coins = Coins();
  ASSERT_EQ(coins.size(), 4u);
  glm::vec2 counter = CoinFly::TargetScreenPoint();
  EXPECT_LT(glm::distance(glm::vec2(coins[0]->transform.position()), counter), 60.0f) << "they start at the counter";
  StepSeconds(CoinFly::FLIGHT_SECONDS - 0.05);
  EXPECT_LT(glm::distance(glm::vec2(coins[0]->transform.position()), button), glm::distance(counter, button) * 0.2f);
  EXPECT_TRUE(StepUntil([] { return CoinFly::flyingCount() == 0; }, 60));
  EXPECT_EQ(landed, 0);
}

}  // namespace
}  // namespace lumora
