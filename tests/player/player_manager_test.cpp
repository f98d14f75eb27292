// The keeper's phases as the rest of the game drives them: hunts, locks and the victory cheer.
#include <gtest/gtest.h>

#include "core/inventory_manager.h"
#include "platform/engine/time.h"
#include "platform/render/renderer.h"
#include "player/keeper_scene.h"
#include "player/player_animator.h"

namespace lumora {
namespace {

using test::Horizontal;

// Drives the keeper's phases through the manager's own calls and measures whether the keeper moves
// in them. Most tests start a drag first and leave the finger down, so that standing still can
// only come from the phase and walking on shows that the hold has ended. Phase changes are checked
// right after the call and again after stepping, because some take effect at once and others on a
// later tick.
class PlayerManagerTest : public test::KeeperScene {
 protected:
  void SetUp() override { Build({{{0.0f, 0.0f}, {60.0f, 60.0f}}}); }
  // Starts a drag to the right and keeps the finger down.
  void StartWalking() {
    TouchDown();
    Hold({100.0f, 0.0f}, 2);
  }
  // Measures the straight distance between start and end, not the path walked. At full speed one
  // frame gives 4.6 / 60, about 0.077, hence the 0.05 used as the sign of walking.
  float StepAndMeasure(int frames = 1) {
    glm::vec3 from = Position();
    Step(frames);
    return Horizontal(Position() - from);
  }
};

TEST_F(PlayerManagerTest, StartsNormalOnlyOnceTheConductorIsReady) {
  Scene& s = LoadEmptyScene(1, "Waiting");
  s.BeginBuild();
  auto* game = s.Create("GameManager")->AddComponent<GameManager>();
  // Disabled, the conductor can't make itself ready, so the flag changes only when the test sets
  // it.
  game->SetEnabled(false);
  s.Create("Player")->AddComponent<PlayerMover>();
  PlaceKeeper(s, {0.0f, 1.0f, 0.0f});
  s.EndBuild();
  auto* waiting = s.Find("Player")->GetComponent<PlayerManager>();
  Step(10);
  EXPECT_FALSE(waiting->initialized);
  game->isReady = true;
  Step(2);
  EXPECT_TRUE(waiting->initialized);
  EXPECT_EQ(waiting->GetGamePhase(), GamePhase::NORMAL);
  EXPECT_TRUE(waiting->playerMover && waiting->playerAnimator);
}

TEST_F(PlayerManagerTest, TheKeeperDoesNotWalkOnTheTickAfterAHuntEnds) {
  StartWalking();
  EXPECT_GT(StepAndMeasure(), 0.05f);

  manager->StartHuntingPhase(nullptr);
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::HUNTING);
  EXPECT_EQ(StepAndMeasure(30), 0.0f) << "a hunt holds the keeper";

  manager->EndHuntingPhase();
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::END_HUNTING);
  EXPECT_EQ(StepAndMeasure(), 0.0f) << "the tick after the hunt only ends it";
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::NORMAL);
  EXPECT_NEAR(StepAndMeasure(), 4.6f / 60.0f, 1e-3f) << "walks on the tick after that";
}

TEST_F(PlayerManagerTest, ALockHoldsTheKeeperUntilThePhaseIsReset) {
  StartWalking();
  manager->LockMovement();
  EXPECT_EQ(Velocity(), 0.0f) << "the walk animation stops at once";
  EXPECT_EQ(StepAndMeasure(30), 0.0f);
  manager->ResetGamePhase();
  EXPECT_GT(StepAndMeasure(), 0.05f) << "a finger held through the lock walks from its old anchor";
}

TEST_F(PlayerManagerTest, TheVictoryLocksForItsLengthOverVictorySpeed) {
  struct Case {
    const char* label;
    bool boost;
    double seconds;
  };
  for (Case c : {Case{"no boost", false, 1.7}, Case{"boost", true, 1.7 / 1.5}}) {
    SCOPED_TRACE(c.label);
    PlayerMover::ResetStatics();  // the boost outlives a scene, so each case starts a fresh run
    Build({{{0.0f, 0.0f}, {60.0f, 60.0f}}});
    if (c.boost) manager->ActivateSpeedBonus();
    StartWalking();
    const double start = Time::time();
    manager->playerAnimator->Victory();
    EXPECT_EQ(manager->GetGamePhase(), GamePhase::LOCKED);
    glm::vec3 at = Position();
    // The wait stops on the frame the phase turns NORMAL, so the position check that follows also
    // covers the unlocking frame. The lengths are 102 frames plain and 1.7 / 1.5 = 1.13 seconds,
    // or 68 frames, with the boost, far enough apart for the tolerance of 1.5 frames.
    ASSERT_TRUE(StepUntil([&] { return manager->GetGamePhase() == GamePhase::NORMAL; }, 300));
    EXPECT_NEAR(Time::time() - start, c.seconds, 1.5 / 60.0);
    EXPECT_EQ(Position(), at) << "no step during the cheer";
    EXPECT_GT(StepAndMeasure(), 0.05f) << "walks again afterwards";
  }
}

TEST_F(PlayerManagerTest, CatchingAnAnimalAddsOneOfItsSpeciesAndCheers) {
  auto* inventory = ActiveScene().Create("InventoryManager")->AddComponent<InventoryManager>();
  inventory->InitializeInventory();
  // The manager reaches the inventory through this static pointer, so it has to be set, with the
  // inventory initialized, before the catch.
  PlayerManager::inventoryManager = inventory;
  manager->CatchAnimal(ResourceType::LION, {3.0f, 1.0f, 2.0f});
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::LION), 1);
  EXPECT_EQ(settings().GetInt("Inventory_LION"), 1);
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::LOCKED) << "the victory cheer holds the keeper";
  EXPECT_TRUE(StepUntil([&] { return manager->GetGamePhase() == GamePhase::NORMAL; }, 200));
}

TEST_F(PlayerManagerTest, HidingTheKeeperSwitchesItsBodyOff) {
  auto shown = [&] {
    int on = 0;
    // Passing true takes in inactive children as well, so a part can't drop out of the count just
    // because its object is off.
    for (Renderer* r : mover->body->GetComponentsInChildren<Renderer>(true)) on += r->enabled();
    return on;
  };
  const int parts = shown();
  // With no visible part at the start, the comparisons with 0 and with parts would pass without
  // proving anything.
  ASSERT_GT(parts, 0);
  manager->HidePlayer();
  EXPECT_EQ(shown(), 0);
  manager->ShowPlayer();
  EXPECT_EQ(shown(), parts);
}

}  // namespace
}  // namespace lumora
