// After a purchase only the pads beside the tiles the rebuild changed are checked again; on the
// real zoo, bought pad after pad, that must leave every pad as checking them all would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "core/inventory_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/headless_fixture.h"
#include "world/platform.h"
#include "world/world_manager.h"

namespace lumora::test {
namespace {

struct PadState {
  std::string name;
  bool offered = false;  // the pad shows
  bool locked = false;   // an enclosure pad's lock shows
  bool operator==(const PadState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PadState& s) {
  return os << s.name << (s.offered ? " offered" : " hidden") << (s.locked ? ", locked" : "");
}

std::vector<PadState> States() {
  std::vector<PadState> states;
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true))
    states.push_back({p->gameObject()->name + "@" + p->GetUniqueId(), p->gameObject()->activeSelf(),
                      p->lockerCanvas && p->lockerCanvas->activeSelf()});
  return states;
}

// The cheapest pad on offer that the keeper could pay for now, an enclosure pad when asked and
// one can be had.
Platform* CheapestOnOffer(bool enclosure) {
  Platform* best = nullptr;
  bool bestFits = false;
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>()) {
    if (p->unlocked || !p->isInitialized) continue;
    bool isEnclosure = p->platformType == PLATFORM_TYPE::ENCLOSURE;
    if (isEnclosure && !p->CheckIfUnlockableCanBeBought()) continue;
    bool fits = isEnclosure == enclosure;
    if (!best || (fits && !bestFits) || (fits == bestFits && p->initialCost < best->initialCost)) {
      best = p;
      bestFits = fits;
    }
  }
  return best;
}

class PadRecheckTest : public HeadlessFixture {};

TEST_F(PadRecheckTest, ThePadsBesideTheChangeGiveWhatCheckingEveryPadGives) {
  settings().SetInt("Inventory_GOLD", 2'000'000'000);
  MakeSdkReady();
  LoadGameScene(static_cast<int>(SceneType::ZOO));
  ASSERT_TRUE(StepUntil([] { return WorldManager::instance && WorldManager::instance->initialized; }, 600));
  Step(2);
  const std::vector<PadState> start = States();
  const auto offeredAtStart = std::count_if(start.begin(), start.end(), [](auto& s) { return s.offered; });

  int enclosures = 0;
  for (int bought = 0; bought < 20; ++bought) {
    Platform* pad = CheapestOnOffer(bought % 2 == 1);
    ASSERT_TRUE(pad) << "purchase " << bought + 1;
    enclosures += pad->platformType == PLATFORM_TYPE::ENCLOSURE ? 1 : 0;
    Ref<Platform> target = pad;
    pad->isPaying = true;  // what the keeper's arrival on the pad does
    ASSERT_TRUE(StepUntil([&] { return target && target->unlocked; }, 900)) << pad->gameObject()->name;
    // The floor's animation, the rebuild and the re-check on the frame after its swap.
    StepSeconds(WorldManager::PLATFORM_ANMATION_LENGTH + 0.5);

    std::vector<PadState> checkedBeside = States();
    for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true)) p->CheckReachable();
    ASSERT_EQ(checkedBeside, States()) << "after buying " << pad->gameObject()->name;
  }
  EXPECT_GE(enclosures, 1) << "an enclosure pad among them";
  std::vector<PadState> end = States();
  EXPECT_GT(std::count_if(end.begin(), end.end(), [](auto& s) { return s.offered; }), offeredAtStart)
      << "the purchases offered new pads";
}

}  // namespace
}  // namespace lumora::test
