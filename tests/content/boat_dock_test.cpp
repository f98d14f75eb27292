// The boat at the pier in the real zoo: its loop at sea and its return to the very spot it left,
// its id that no movement changes, the pier's deck as the visitors' unloading ground joined to
// the boulevard's path, and the panel the keeper opens by walking down the pier.
#include <gtest/gtest.h>

#include <vector>

#include "content/interface/boat_panel.h"
#include "content/models/world.h"
#include "content/zoo/boat_dock.h"
#include "content/zoo_ready.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/loading_screen_manager.h"
#include "core/unique_id.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/headless_fixture.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"
#include "visitors/visitor_skin_manager.h"
#include "world/world_manager.h"

namespace lumora {
namespace {

// Loads the real zoo afresh for each test and keeps raw pointers to its scene and boat, which
// serve as long as no test changes the scene. Setup waits up to 1800 frames for the zoo to be
// walkable, because the tests sample the navigation mesh and walk the keeper. A failed assertion
// here keeps the test body from running, so the bodies use both pointers unchecked. One test plays
// the boat's clip, one queries the mesh from the landing to the plaza, and one drives the keeper
// by pointer input until the panel opens.
class BoatDockTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    MakeSdkReady();
    zoo_ = &LoadGameScene(0);
    ASSERT_TRUE(StepUntil(ZooReadyToWalk, 1800));
    Step(5);
    boat_ = zoo_->FindObjectOfType<Boat>();
    ASSERT_NE(boat_, nullptr);
  }

  // The child that the loop clip moves. The boat's root stays put, so sailing is measured on this
  // child and its local pose.
  Transform& Model() { return *boat_->transform().Find("Model"); }

  Scene* zoo_ = nullptr;
  Boat* boat_ = nullptr;
};

TEST_F(BoatDockTest, TheLoopSailsOutToSeaAndBringsTheBoatBackExactlyToItsBerth) {
  const std::string id = boat_->GetUniqueId();
  // The expected id is worked out from the object name and the pier's position instead of being
  // read back, so a boat resting elsewhere is caught too.
  EXPECT_EQ(id, BuildUniqueId(BOAT_OBJECT, ZooPierPosition())) << "fixed where it rests";
  ASSERT_EQ(boat_->fakeVisitors.size(), static_cast<size_t>(BOAT_PASSENGERS));
  for (const Ref<VisitorSkinManager>& figure : boat_->fakeVisitors) {
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->transform().IsChildOf(&Model())) << "the passengers sail with the boat";
  }

  // The pose must be taken before Play, as it is the reference for both the distance sailed and
  // the return.
  const glm::vec3 berth = Model().localPosition;
  const glm::quat heading = Model().localRotation;
  const glm::vec3 rootAt = boat_->transform().position();
  ASSERT_TRUE(boat_->boatAnimation);
  const AnimationClip* loop = boat_->boatAnimation->GetClip(Boat::BOAT_LOOP_CLIP);
  ASSERT_NE(loop, nullptr);
  EXPECT_GE(loop->length, 12.0f);
  EXPECT_LE(loop->length, 20.0f);

  boat_->boatAnimation->Play(Boat::BOAT_LOOP_CLIP);
  float farthest = 0.0f;
  // Half a second more than the clip needs at 60 frames a second, which also covers the fraction
  // lost in the cast: a 12 second loop gets 720 + 30 = 750 frames.
  const int frames = static_cast<int>(loop->length * 60.0f) + 30;
  for (int i = 0; i < frames; ++i) {
    Step();
    // The greatest distance has to be gathered on the way, since at the end the boat is back and
    // the distance is zero.
    farthest = std::max(farthest, glm::distance(Model().localPosition, berth));
    EXPECT_EQ(boat_->GetUniqueId(), id);
  }
  EXPECT_GT(farthest, 15.0f) << "out at sea, not bobbing at the pier";
  EXPECT_FALSE(boat_->boatAnimation->IsPlaying());
  // Compared without a tolerance, so even a tiny offset left by the last frame of the clip fails.
  EXPECT_EQ(Model().localPosition, berth);
  EXPECT_EQ(Model().localRotation, heading);
  EXPECT_EQ(boat_->transform().position(), rootAt);
  EXPECT_EQ(boat_->GetUniqueId(), id);
}

TEST_F(BoatDockTest, ThePiersDeckIsVisitorOnlyGroundJoinedToTheBoulevardsPath) {
  const int visitorOnly = NavMesh::AreaMask({"VisitorOnly"});
  const int path = NavMesh::AreaMask({"Path"});
  const glm::vec3 landing = ZooPierPosition();
  for (float along : {0.0f, 4.0f, 8.0f, 11.0f}) {
    glm::vec3 deck = landing + glm::vec3(0.0f, 0.0f, along);
    SCOPED_TRACE(along);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(deck, hit, 0.3f, ALL_AREAS));
    EXPECT_EQ(hit.area, NavArea::VisitorOnly);
    // Searching again with the path area alone shows that no path ground lies within reach either,
    // which the nearest hit above cannot tell. It reuses the hit, so the area is checked first.
    EXPECT_FALSE(NavMesh::SamplePosition(deck, hit, 0.3f, path)) << "the deck is no part of the path network";
  }

  // From the boat's landing to the plaza over the visitors' own ground only.
  NavMeshHit from, to;
  // The start is taken from the deck's area and the goal from the path's, so the route has to
  // cross the seam between them.
  ASSERT_TRUE(NavMesh::SamplePosition(landing, from, 0.5f, visitorOnly));
  ASSERT_TRUE(NavMesh::SamplePosition({0.0f, GROUND_HEIGHT, 0.0f}, to, 0.5f, path));
  std::vector<glm::vec3> corners;
  bool complete = false;
  ASSERT_TRUE(NavMesh::CalculatePath(from.position, to.position, visitorOnly | path, corners, complete));
  // A route may be found yet stop short, so completeness and the last corner are checked as well.
  EXPECT_TRUE(complete);
  ASSERT_FALSE(corners.empty());
  EXPECT_LT(glm::distance(corners.back(), to.position), 0.1f);
  for (glm::vec3 c : corners) EXPECT_LE(std::abs(c.x), 1.3f) << "along the pier and the boulevard's middle";

  // Each passenger steps off onto the deck right beside where it stands.
  for (const Ref<VisitorSkinManager>& figure : boat_->fakeVisitors) {
    NavMeshHit ashore;
    // The wide search radius lets a badly placed passenger still find the deck, so the failure
    // then reports how far off it stands.
    ASSERT_TRUE(NavMesh::SamplePosition(figure->transform().position(), ashore, 100.0f, visitorOnly));
    EXPECT_LT(glm::distance(ashore.position, figure->transform().position()), 3.0f);
  }
}

TEST_F(BoatDockTest, WalkingDownThePierOpensThePanelWithItsPricesAndGreysWhatCannotBeBought) {
  auto* panel = zoo_->FindObjectOfType<UIBoatManager>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsShown());
  GameObject* keeper = zoo_->Find("Player");
  ASSERT_NE(keeper, nullptr);
  keeper->transform.SetPosition({0.5f, GROUND_HEIGHT, -56.0f});
  Step(3);

  // A drag straight down the screen walks the keeper south along the pier.
  const glm::vec2 view = Camera::ViewportSize();
  input().QueuePointer(true, {view.x * 0.5f, view.y * 0.4f});
  // The press gets a frame of its own, so the move that follows counts as a drag from there. In a
  // view 1000 high it runs from 400 down to 200, and the pointer stays down to keep the keeper
  // walking.
  Step();
  input().QueuePointerMove({view.x * 0.5f, view.y * 0.2f});
  ASSERT_TRUE(StepUntil([panel] { return panel->IsShown(); }, 60 * 10)) << "the panel never opened";
  input().QueuePointer(false, {view.x * 0.5f, view.y * 0.2f});
  Step(2);

  // A new game: no visitors yet, the first batch free, speed 100 for 100 gold.
  EXPECT_EQ(panel->maxNumberOfVisitorText->text, "0");
  EXPECT_EQ(panel->maxNumberOfVisitorUpgradPriceText->text, "FREE");
  EXPECT_EQ(panel->visitorSpeedFactorText->text, "100");
  EXPECT_EQ(panel->visitorSpeedFactorUpgradePriceText->text, "100");
  // Asserted before the buttons are dereferenced below.
  for (const Ref<Button>& b : {panel->maxNumberOfVisitorButton, panel->visitorSpeedFactorButton, panel->closeButton})
    ASSERT_TRUE(b && b->gameObject()->activeInHierarchy());
  auto looksLive = [](const Ref<Button>& b) {
    const auto* look = b->GetComponent<UpgradeButtonLook>();
    return look && look->background->color == look->liveColor;
  };
  // Whether a button acts and how it is coloured are separate states, so each is checked: the free
  // batch is open to a keeper without gold, the speed at 100 is not.
  EXPECT_TRUE(panel->maxNumberOfVisitorButton->interactable);
  EXPECT_TRUE(looksLive(panel->maxNumberOfVisitorButton));
  EXPECT_FALSE(panel->visitorSpeedFactorButton->interactable) << "no gold for the speed";
  EXPECT_FALSE(looksLive(panel->visitorSpeedFactorButton)) << "a button that cannot act is greyed";

  panel->closeButton->Click();
  Step(2);
  EXPECT_FALSE(panel->IsShown());
}

}  // namespace
}  // namespace lumora
