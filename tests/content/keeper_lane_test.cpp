// The keeper in the real zoo, by drag alone: his lane down the pier to the boat's ring at its
// end, sliding along the pier's edge instead of snagging on it, and at every enclosure the money
// table beside the gate's mat: the table collects without opening the panel, the mat opens it.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "content/models/world.h"
#include "content/zoo/boat_dock.h"
#include "content/zoo_ready.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "player/player_manager.h"
#include "player/player_mover.h"
#include "support/headless_fixture.h"
#include "tutorial/onboarding_manager.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"
#include "zoo/money_table.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

float Horizontal(glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); }

class KeeperLaneTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    MakeSdkReady();
    zoo_ = &LoadGameScene(0);
    ASSERT_TRUE(StepUntil(ZooReadyToWalk, 1800));
    keeper_ = zoo_->Find("Player");
    ASSERT_NE(keeper_, nullptr);
    manager_ = keeper_->GetComponent<PlayerManager>();
    ASSERT_TRUE(StepUntil([this] { return manager_->initialized; }, 600));
    Step(5);
    boat_ = zoo_->FindObjectOfType<Boat>();
    ASSERT_NE(boat_, nullptr);
  }

  glm::vec3 Position() const { return keeper_->transform.position(); }
  void PutKeeper(glm::vec3 at) {
    keeper_->transform.SetPosition(at);
    Step(3);
  }
  // A finger down in the screen's middle and held at offset (screen pixels, y up = world +z).
  void Press(glm::vec2 offset) {
    const glm::vec2 anchor = Camera::ViewportSize() * glm::vec2(0.5f, 0.4f);
    input().QueuePointer(true, anchor);
    Step();
    input().QueuePointerMove(anchor + offset);
  }
  void Lift() {
    input().QueuePointer(false, input().pointerPosition());
    Step(2);
  }
  // The pier's planks end a unit beyond the boat's landing.
  static float PierEndZ() { return ZooPierPosition().z - 1.0f; }
  glm::vec3 Ring() const { return boat_->transform().Find(OnboardingManager::PIPE_CIRCLE)->position(); }

  Scene* zoo_ = nullptr;
  GameObject* keeper_ = nullptr;
  PlayerManager* manager_ = nullptr;
  Boat* boat_ = nullptr;
};

TEST_F(KeeperLaneTest, DraggingDownThePierWalksTheKeeperToItsEndBesideTheRingAndOpensTheBoatPanel) {
  auto* panel = boat_->uiBoatManager.Get();
  ASSERT_NE(panel, nullptr);
  // From the boulevard's middle, in line with the visitors' side of the pier, and from its east
  // side, in line with the keeper's lane.
  for (float x : {0.0f, 1.0f}) {
    SCOPED_TRACE(x);
    if (panel->IsShown()) panel->ClosePanelBoat();
    PutKeeper({x, GROUND_HEIGHT, -56.0f});
    ASSERT_FALSE(panel->IsShown());
    Press({0.0f, -120.0f});
    bool opened = false;
    for (int frame = 0; frame < 10 * 60; ++frame) {
      Step();
      opened = opened || panel->IsShown();
      ASSERT_GT(Position().y, PlayerMover::FALL_HEIGHT) << "fell off at frame " << frame;
    }
    const glm::vec3 at = Position();
    Lift();
    std::printf("from x %.1f: stands at (%.2f, %.2f), %.2f short of the pier's end, %.2f from the ring\n", x, at.x,
                at.z, at.z - PierEndZ(), Horizontal(at - Ring()));
    EXPECT_TRUE(opened) << "the boat's panel opened on the way";
    EXPECT_LT(at.z - PierEndZ(), 0.75f) << "reached the pier's end";
    EXPECT_LT(Horizontal(at - Ring()), 1.0f) << "beside the boat's ring";
    EXPECT_LE(std::abs(at.x), 1.3f) << "on the planks";
  }
}

TEST_F(KeeperLaneTest, ADiagonalDragIntoThePiersSideSlidesTheKeeperAlongThePier) {
  struct Case {
    const char* label;
    glm::vec2 offset;
  };
  for (Case c : {Case{"into the sea side, south-east", {100.0f, -100.0f}},
                 Case{"toward the boat's side, south-west", {-100.0f, -100.0f}},
                 Case{"back to the shore, north-east", {100.0f, 100.0f}}}) {
    SCOPED_TRACE(c.label);
    PutKeeper({0.8f, GROUND_HEIGHT, PierEndZ() + 6.0f});
    const glm::vec3 from = Position();
    Press(c.offset);
    float minX = from.x, maxX = from.x;
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      minX = std::min(minX, Position().x);
      maxX = std::max(maxX, Position().x);
      ASSERT_GT(Position().y, 0.99f) << "frame " << frame;
    }
    const float along = (Position().z - from.z) * (c.offset.y > 0.0f ? 1.0f : -1.0f);  // the way dragged
    Lift();
    std::printf("%s: %.2f units along the pier in a second\n", c.label, along);
    EXPECT_GT(along, 0.6f * PlayerMover::BASE_SPEED) << "kept walking the way dragged along the pier, no snag";
    EXPECT_LE(along, PlayerMover::BASE_SPEED * 1.01f);
    EXPECT_LE(maxX, 1.3f) << "never over the sea";
    EXPECT_GE(minX, 0.0f) << "never onto the visitors' unloading side";
  }

  // Straight into the side: up to the edge of the lane, then standing still, not stepping over
  // it and back every frame.
  PutKeeper({0.8f, GROUND_HEIGHT, PierEndZ() + 6.0f});
  Press({100.0f, 0.0f});
  Step(60);
  const glm::vec3 atEdge = Position();
  Step(30);
  EXPECT_GT(atEdge.x, 0.95f) << "walked up to the edge";
  EXPECT_LE(atEdge.x, 1.3f);
  EXPECT_LT(Horizontal(Position() - atEdge), 1e-3f) << "and stands there";
  Lift();
}

// Every enclosure of the zoo bought (the debug key), each pile given gold.
class EnclosureTablesTest : public KeeperLaneTest {
 protected:
  void SetUp() override {
    KeeperLaneTest::SetUp();
    if (HasFatalFailure()) return;
    input().SetDebugKeys(true);
    input().QueueKey(Key::P, true);
    Step();
    input().QueueKey(Key::P, false);
    StepSeconds(2.0);
    panel_ = zoo_->FindObjectOfType<UIEnclosManager>(true);
    inventory_ = zoo_->FindObjectOfType<InventoryManager>(true);
    ASSERT_NE(panel_, nullptr);
    for (Enclos* e : WorldManager::instance->GetAllActiveEnclos()) enclosures_.push_back(e);
    ASSERT_GE(enclosures_.size(), 10u) << "every enclosure of the layout";
  }

  // Out of every trigger, with no panel open.
  void Reset() {
    PutKeeper({0.0f, GROUND_HEIGHT, 0.0f});
    if (panel_->IsShown()) panel_->ClosePanel();
    manager_->ResetGamePhase();
    Step(2);
  }
  static glm::vec3 InEnclosure(Enclos& e, glm::vec3 local) {
    glm::vec3 p = e.transform().TransformPoint(local);
    p.y = GROUND_HEIGHT;
    return p;
  }
  int Gold() const { return inventory_->GetResourceAmmount(ResourceType::GOLD); }

  UIEnclosManager* panel_ = nullptr;
  InventoryManager* inventory_ = nullptr;
  std::vector<Enclos*> enclosures_;
};

TEST_F(EnclosureTablesTest, StandingAnywhereOnAMoneyTableCollectsItsPileAndNeverOpensThePanel) {
  const float r = keeper_->GetComponent<CapsuleCollider>()->radius;
  for (Enclos* e : enclosures_) {
    SCOPED_TRACE(e->gameObject()->name);
    auto* table = e->GetComponentInChildren<MoneyTable>(true);
    ASSERT_NE(table, nullptr);
    const auto* tableTrigger = table->GetComponent<BoxCollider>();
    const glm::vec3 half = tableTrigger->size * 0.5f;
    // The table's middle, and its corners nearest the gate with the keeper just touching them.
    const glm::vec3 middle = table->transform().localPosition;
    const float gateSide = middle.x - half.x - r + 0.05f;
    for (glm::vec3 spot : {middle, glm::vec3(gateSide, 0.0f, middle.z - half.z), glm::vec3(gateSide, 0.0f, middle.z),
                           glm::vec3(gateSide, 0.0f, middle.z + half.z)}) {
      SCOPED_TRACE(testing::Message() << "at " << spot.x << ", " << spot.z);
      Reset();
      e->currentGold = 400;
      const int gold = Gold();
      PutKeeper(InEnclosure(*e, spot));
      Step(90);
      EXPECT_TRUE(table->playerCollecting);
      EXPECT_LT(e->GetCurrentGold(), 400) << "the pile went down";
      EXPECT_EQ(Gold() - gold, 400 - e->GetCurrentGold()) << "into the inventory";
      EXPECT_FALSE(panel_->IsShown()) << "the enclosure's panel stayed closed";
      EXPECT_EQ(manager_->GetGamePhase(), GamePhase::NORMAL);
    }
  }
}

TEST_F(EnclosureTablesTest, WalkingOntoTheGatesMatOpensThePanelAndLeavesTheTableAlone) {
  for (Enclos* e : enclosures_) {
    SCOPED_TRACE(e->gameObject()->name);
    GameObject* mat = FindBelow(e->gameObject(), "GateMat");
    ASSERT_NE(mat, nullptr) << "the gate's trigger is marked on the ground";
    ASSERT_TRUE(mat->activeInHierarchy());
    const auto* gate = e->GetComponent<BoxCollider>();
    EXPECT_NEAR(mat->transform.localPosition.x, gate->center.x, 1e-4f);
    EXPECT_NEAR(mat->transform.localPosition.z, gate->center.z, 1e-4f) << "the mat lies over the trigger";
    auto* table = e->GetComponentInChildren<MoneyTable>(true);

    // From the walkway in front, a drag straight at the gate (screen up is world forward).
    Reset();
    e->currentGold = 400;
    const glm::vec3 start = InEnclosure(*e, {0.0f, 0.0f, 5.0f});
    PutKeeper(start);
    const glm::vec3 toward = InEnclosure(*e, {0.0f, 0.0f, 1.0f}) - start;
    Press(glm::normalize(glm::vec2(toward.x, toward.z)) * 100.0f);
    ASSERT_TRUE(StepUntil([this] { return panel_->IsShown(); }, 3 * 60)) << "the panel opened";
    Lift();
    const glm::vec3 local = e->transform().InverseTransformPoint(Position());
    EXPECT_LT(std::abs(local.x), gate->size.x * 0.5f + 0.5f);
    EXPECT_LT(local.z, gate->center.z + gate->size.z * 0.5f + 0.5f) << "opened as the keeper stepped onto the mat";
    EXPECT_FALSE(table->playerCollecting);
    EXPECT_EQ(e->GetCurrentGold(), 400) << "the table's pile untouched";
  }
}

}  // namespace
}  // namespace lumora
