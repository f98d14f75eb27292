// The helicopter in the real scenes: from a new save the keeper walks onto the zoo's pad, flies
// to the savanna and back; the zoo's helicopter stands on owned ground clear of the pads, the
// visitors' paths and the floors' dressing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "content/biome/biome_site.h"
#include "content/bots/pointer_walker.h"
#include "content/models/helicopter.h"
#include "content/models/island.h"
#include "content/zoo/pads.h"
#include "content/zoo/zoo_layout.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/loading_screen_manager.h"
#include "localization/i18n.h"
#include "localization/lang.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_scene.h"
#include "platform/ui/ui_system.h"
#include "player/game_phase.h"
#include "player/player_manager.h"
#include "support/headless_fixture.h"
#include "travel/travel.h"
#include "ui/ui_manager.h"
#include "visitors/boat.h"
#include "world/platform.h"
#include "world/world_manager.h"

namespace lumora {
namespace {

// Drives the real scenes step by step and reads the live objects back. The lookups search the
// active scene at each call, so they still answer correctly after a flight has replaced the scene.
// A trip has a fixed order: SceneReady, then WalkOntoThePad, which creates the walker Press taps
// with, then Press, then SceneReady for the destination. The other two tests stay in the zoo, one
// measuring distances on the ground in world x and z, the other laying out label texts without
// opening the panel.
glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

class HelicopterTest : public HeadlessFixture {
 protected:
  // Taps reach the interface as a player's do.
  HelicopterTest() { engine().AddSystem(&ui_); }
  // The engine holds a bare pointer to ui_, so it must let go here, before the member itself is
  // destroyed.
  ~HelicopterTest() override { engine().RemoveSystem(&ui_); }
  void SetUp() override { MakeSdkReady(); }

  PlayerManager* Keeper() const { return ActiveScene().FindObjectOfType<PlayerManager>(); }
  GameObject* Helicopter() const { return ActiveScene().Find(HELICOPTER_OBJECT); }
  // Inactive objects are searched too, because the panel is looked up while it is still closed.
  TravelPanelContentManager* Panel() const { return ActiveScene().FindObjectOfType<TravelPanelContentManager>(true); }

  // Steps until the scene of this build index is up and its keeper initialized. The index is
  // compared as well because the scene being left is itself ready during a take-off. Only the zoo,
  // index 0, also waits for the loading screen and the world manager.
  bool SceneReady(int index) {
    return StepUntil([&] {
      auto* game = ActiveScene().FindObjectOfType<GameManager>();
      PlayerManager* keeper = Keeper();
      return ActiveScene().buildIndex() == index && game && game->isReady && keeper && keeper->initialized &&
             (index != 0 ||
              (LoadingScreenManager::loaded && WorldManager::instance && WorldManager::instance->initialized));
    });
  }

  // Walks the keeper by finger onto the scene's pad until the travel panel has set itself up.
  void WalkOntoThePad() {
    GameObject* helicopter = Helicopter();
    ASSERT_NE(helicopter, nullptr);
    // The walker lives in the persistent scene, so walker_ stays valid when a trip replaces the
    // game scene.
    walker_ = engine().scenes().persistentScene().Create("Walker")->AddComponent<PointerWalker>();
    walker_->WalkTo(helicopter->transform.position(), 0.5f);
    ASSERT_TRUE(StepUntil([&] { return Panel()->gameObject()->activeInHierarchy() && Panel()->initialized; }, 20 * 60))
        << "the panel did not open; the walk " << static_cast<int>(walker_->status()) << " " << walker_->failure();
    walker_->Stop();
    EXPECT_EQ(Keeper()->GetGamePhase(), GamePhase::LOCKED) << "the open panel holds the keeper";
  }

  // Taps a destination's button on screen and waits for the panel to report the trip. Needs
  // WalkOntoThePad first, for both the open panel and the walker.
  void Press(const Ref<GameObject>& destination) {
    ASSERT_TRUE(destination);
    auto* button = destination->GetComponent<Button>();
    ASSERT_TRUE(button && button->interactable) << destination->name << " is not usable";
    Step(2);  // the layout settles before the tap aims at the button
    ASSERT_TRUE(walker_->TapButton(*button)) << destination->name << " has no place on screen";

    // Ten steps are enough for a tap that landed, and far too few for the flight to be over.
    ASSERT_TRUE(StepUntil([&] { return Panel()->travelling(); }, 10))
        << "the tap on " << destination->name << " missed";
  }

  // The keeper next to the helicopter, off its pad.
  void ExpectKeeperBesideTheHelicopter() {
    // Height is left out, so only the distance over the ground counts.
    float apart = glm::length(Flat(Keeper()->transform().position() - Helicopter()->transform.position()));
    EXPECT_GT(apart, HELICOPTER_PAD_RADIUS + 0.5f) << "the keeper starts off the pad";
    EXPECT_LT(apart, 9.0f) << "the keeper starts beside the helicopter";
  }

  test::ViewportGuard viewport_;
  UiSystem ui_{true};
  // Null until WalkOntoThePad; the persistent scene owns the component.
  PointerWalker* walker_ = nullptr;
};

TEST_F(HelicopterTest, FromANewSaveTheKeeperFliesToTheSavannaAndBackToTheZoo) {
  LoadGameScene(0);
  ASSERT_TRUE(SceneReady(0));
  ExpectKeeperBesideTheHelicopter();
  WalkOntoThePad();

  TravelPanelContentManager* panel = Panel();
  // A locked destination is shown but not interactable, so both conditions have to hold.
  auto usable = [](const Ref<GameObject>& b) { return b->activeSelf() && b->GetComponent<Button>()->interactable; };
  EXPECT_FALSE(panel->zooButton->activeSelf()) << "no trip to where the keeper is";
  EXPECT_TRUE(usable(panel->savanaButton)) << "the elephants are owned from the start";
  for (const Ref<GameObject>& locked :
       {panel->forestButton, panel->arcticButton, panel->jungleButton, panel->jurassicButton}) {
    EXPECT_TRUE(locked->activeSelf()) << locked->name;
    EXPECT_FALSE(locked->GetComponent<Button>()->interactable) << locked->name;
    Transform* lock = locked->transform.Find(TravelPanelContentManager::LOCK_IMAGE_NAME);
    EXPECT_TRUE(lock && lock->gameObject()->activeSelf()) << locked->name << " shows its lock";
  }
  EXPECT_FALSE(
      panel->savanaButton->transform.Find(TravelPanelContentManager::LOCK_IMAGE_NAME)->gameObject()->activeSelf());
  EXPECT_EQ(panel->savanaButton->GetComponentInChildren<Text>(true)->text, "Savanna")
      << "named in the player's language";

  Press(panel->savanaButton);
  // Copied just after the tap, as the height the climb is measured from.
  const glm::vec3 parked = ActiveScene().Find(HELICOPTER_BODY)->transform.position();
  // A take-off shorter than this would already have changed the scene and fail the next check.
  StepSeconds(1.4);
  EXPECT_EQ(ActiveScene().buildIndex(), 0) << "the take-off takes its time";
  EXPECT_GT(ActiveScene().Find(HELICOPTER_BODY)->transform.position().y, parked.y + 1.0f) << "the helicopter lifts off";
  for (Animation* a : ActiveScene().Find(HELICOPTER_OBJECT)->GetComponentsInChildren<Animation>())
    EXPECT_TRUE(a->IsPlaying()) << a->gameObject()->name;

  ASSERT_TRUE(SceneReady(1)) << "the savanna follows the take-off";
  ExpectKeeperBesideTheHelicopter();
  // Compared exactly, without tolerance: the helicopter must take its x and z straight from the
  // biome's site.
  EXPECT_EQ(Flat(Helicopter()->transform.position()), Flat(BiomeSiteOf(SceneType::SAVANA).helicopterPad));

  WalkOntoThePad();
  // The panel is looked up afresh, since the earlier pointer belongs to the zoo scene that was
  // left.
  EXPECT_FALSE(Panel()->savanaButton->activeSelf());
  Press(Panel()->zooButton);
  ASSERT_TRUE(SceneReady(0)) << "back in the zoo";
  ExpectKeeperBesideTheHelicopter();
  // The lock set by the open panel must not outlast the trip.
  EXPECT_EQ(Keeper()->GetGamePhase(), GamePhase::NORMAL);
}

TEST_F(HelicopterTest, TheZoosHelicopterStandsOnOwnedGroundClearOfPadsPathsAndDressing) {
  LoadGameScene(0);
  ASSERT_TRUE(SceneReady(0));
  const glm::vec2 pad = Flat(Helicopter()->transform.position());
  EXPECT_TRUE(IsZooGround(pad)) << "the plaza and the boulevard are owned from the start";

  // Every pad and enclosure keeps its own cell; the boat keeps to the pier.
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true)) {
    // How far the pad's middle lies outside the cell on each axis, negative when within it.
    // Clamping the negatives to zero makes the length the distance to the cell's edge: (3, 4)
    // gives 5, (3, -2) gives 3, and a middle inside the cell gives 0.
    glm::vec2 d = glm::abs(Flat(p->transform().position()) - pad) - glm::vec2(PAD_CELL_SIZE * 0.5f);
    EXPECT_GE(glm::length(glm::max(d, glm::vec2(0.0f))), HELICOPTER_PAD_RADIUS - 0.01f) << p->GetUniqueId();
  }
  for (Boat* b : ActiveScene().FindObjectsOfType<Boat>(true))
    EXPECT_GT(glm::length(Flat(b->transform().position()) - pad), 10.0f);

  // The visitors' paths pass beside the pad, not over it.
  NavMeshHit hit;
  // The search stops 0.1 short of the pad's rim, so a path may run right up to it.
  EXPECT_FALSE(NavMesh::SamplePosition({pad.x, GROUND_HEIGHT, pad.y}, hit, HELICOPTER_PAD_RADIUS - 0.1f,
                                       NavMesh::AreaMask({"Path"})))
      << "a path under the pad at " << fmt::format("{:.1f} {:.1f}", hit.position.x, hit.position.z);
  EXPECT_TRUE(NavMesh::SamplePosition({pad.x, GROUND_HEIGHT, pad.y}, hit, 0.5f, NavMesh::AreaMask({"Walkable"})))
      << "the keeper walks onto the pad";

  // Nothing solid of the floors' dressing stands where the helicopter is.
  for (BoxCollider* box : ActiveScene().FindObjectsOfType<BoxCollider>()) {
    // Triggers block nothing, and colliders on the walkable layer may lie under the pad.
    if (box->isTrigger || box->gameObject()->layer == Layer::Walkable) continue;
    glm::vec2 d = glm::abs(Flat(box->transform().position()) - pad);
    // Tests the collider's centre, not its extent, against a rectangle: a centre 3 units away in z
    // passes whatever its x.
    EXPECT_FALSE(d.x < HELICOPTER_PAD_RADIUS && d.y < 2.8f) << box->gameObject()->name << " in the helicopter";
  }
}

// A locked destination's label reads "Locked" in the player's language, in the box its name
// has: every language's word fits there at a readable size.
TEST_F(HelicopterTest, EveryLanguagesLockedFitsTheDestinationLabels) {
  // A few steps suffice here, as the labels are measured with the panel still closed.
  LoadGameScene(0);
  Step(3);
  TravelPanelContentManager* panel = Panel();
  ASSERT_NE(panel, nullptr);
  for (const Ref<GameObject>& destination : {panel->zooButton, panel->savanaButton, panel->forestButton,
                                             panel->arcticButton, panel->jungleButton, panel->jurassicButton}) {
    Text* label = destination->GetComponentInChildren<Text>(true);
    ASSERT_NE(label, nullptr) << destination->name;
    // z and w hold the width and height; they are read once, before the text changes.
    glm::vec4 box = label->gameObject()->GetComponent<RectTransform>()->CanvasRect();
    for (const auto& [code, table] : I18N::langs()) {
      auto word = table->texts().find("TextLocked");
      // A language without this key is skipped, not failed.
      if (word == table->texts().end()) continue;
      Text::SetLanguage(code);
      label->text = word->second;
      Text::Layout layout = label->ComputeLayoutIn({box.z, box.w});
      // Half a unit of excess width is tolerated: in a box 200 wide, 200.4 passes and 200.6 fails.
      EXPECT_FALSE(layout.overflows || layout.missingGlyphs > 0 || layout.size.x > box.z + 0.5f)
          << destination->name << " [" << code << "] " << word->second;
      // Fitting is not enough: a word laid out at size 27 fails even inside its box.
      EXPECT_GE(layout.fontSize, 28.0f) << destination->name << " [" << code << "] " << word->second;
    }
  }
  // The language is set on Text as a whole, so the loop's last code would otherwise stay in force
  // after this test.
  Text::SetLanguage("");
}

}  // namespace
}  // namespace lumora
