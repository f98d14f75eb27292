// A scene's start-up, the loading bar, the welcome-back income, focus, scene changes and the
// debug keys, on the game's real scenes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/ab_testing.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "core/sdk_initializer.h"
#include "core/util/brim.h"
#include "monetization/ui_monetization_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/outside/ov_cross_promo.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_mover.h"
#include "services/notification_manager.h"
#include "support/headless_fixture.h"
#include "tutorial/onboarding_manager.h"
#include "ui/ui_manager.h"
#include "visitors/boat.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {
namespace {

// Runs the game's real scenes without a window, frame by frame, and checks what start-up, the
// loading bar, focus changes and offline income leave behind. Most tests load a scene, step until
// its manager reports ready, then act through queued input or direct calls and read components,
// counters and stored settings. Values that start-up reads have to be in place before the scene or
// component that reads them comes up. The settings, the clock and statics such as
// LoadingScreenManager::loaded outlive a single scene, which the scene-change tests rely on. The
// last tests build small scenes of their own.
class GameManagerTest : public HeadlessFixture {
 protected:
  GameManager* game() { return FindObjectOfType<GameManager>(); }
  UIManager* ui() { return FindObjectOfType<UIManager>(); }
  // False while there is no manager as well, so it can be polled from the first frame on.
  bool Ready() { return game() && game()->isReady; }
  // Needs a loaded scene, because the new object hangs under WorldManager::instance. Tests with
  // two pens give them different names and positions, and so different setting keys.
  Enclos* AddEnclosure(const char* name, glm::vec3 at, ResourceType species = ResourceType::ELEPHANT) {
    GameObject* world = WorldManager::instance->gameObject();
    GameObject* go = ActiveScene().Create(name, world);
    go->transform.localPosition = at;
    auto* e = go->AddComponent<Enclos>();
    e->animalType = species;
    return e;
  }
};

TEST_F(GameManagerTest, TheSceneWaitsForThePublisherSdkThenBecomesReady) {
  LoadGameScene(0);
  // At 60 frames a second, 29 frames are 0.483 s, just short of the SDK's half second.
  Step(29);
  EXPECT_FALSE(SDKInitializer::isOrvaneSDKReady) << "the SDK takes half a second to start";
  EXPECT_FALSE(Ready());
  ASSERT_TRUE(StepUntil([&] { return Ready(); }, 5));
  EXPECT_TRUE(services().publisher().initialized());
}

TEST_F(GameManagerTest, TheFirstZooLoadPlaysTheBarThenFadesTheBlackScreen) {
  LoadGameScene(0);
  auto* loading = FindObjectOfType<LoadingScreenManager>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->loadingText->text, "Loading...0%");
  // Stops on the first frame with a non-zero percentage, which is frame 1 of the bar: 1/60 s of 3
  // s is 0.56 %, rounded up to 1.
  ASSERT_TRUE(StepUntil([&] { return loading->shownPercentage() > 0; }));
  EXPECT_TRUE(Ready()) << "the scene is ready while the bar runs";
  EXPECT_TRUE(loading->gameObject()->scene() == &engine().scenes().persistentScene())
      << "the bar's screen survives loads";

  // k frames of bar: ceil(k/60 s / 3 s * 100), capped at 100.
  struct Row {
    int frame, percent;
  };
  // The wait above already ran the bar's first frame, so the count starts at 1 and the first row
  // steps no further.
  int k = 1;
  // Rounding up shows in each row: frame 60 is 33.3 % and reads 34, frame 100 is 55.6 % and reads
  // 56, frame 178 is 98.9 % and reads 99. Frame 179 is 99.4 %, so the bar reads 100 one frame
  // before the three seconds are over.
  for (Row row : {Row{1, 1}, Row{60, 34}, Row{100, 56}, Row{178, 99}, Row{179, 100}}) {
    Step(row.frame - k);
    k = row.frame;
    SCOPED_TRACE(row.frame);
    EXPECT_EQ(loading->shownPercentage(), row.percent);
    EXPECT_EQ(loading->loadingText->text, fmt::format("Loading...{}%", row.percent));
    // The right edge moves 5.57 units per percent, from -554.43 at 1 % to -3 at 100 %.
    EXPECT_FLOAT_EQ(loading->loadingBar->offsetMax.x, 5.57f * row.percent - 560.0f);
  }
  // The end takes three steps: at 100 % the black screen is still up, one frame later it is gone
  // while loaded is still false, and one more frame sets loaded and hides the bar.
  EXPECT_TRUE(ui()->blackScreenShown());
  Step();
  EXPECT_FALSE(ui()->blackScreenShown()) << "the frame after 100 % raises the end of loading";
  EXPECT_FALSE(LoadingScreenManager::loaded);
  Step();
  EXPECT_TRUE(LoadingScreenManager::loaded);
  EXPECT_FALSE(loading->isShown());
}

// The scene's own notification manager serves when no shared one is left.
TEST_F(GameManagerTest, WithoutASharedNotificationManagerTheScenesOwnIsStarted) {
  settings().SetInt("ONBOARDING_DONE", 1);
  LoadGameScene(1);
  NotificationManager* own = game()->notificationManager.Get();
  ASSERT_NE(own, nullptr);
  // Cleared after the load but before the scene is ready, so start-up finds no shared manager and
  // has to fall back on the scene's own.
  NotificationManager::instance.Reset();
  ASSERT_TRUE(StepUntil([&] { return Ready(); }));
  Step();
  EXPECT_EQ(game()->notificationManager.Get(), own);
  // Exactly one of each: the fallback is started once, not once per frame.
  EXPECT_EQ(own->initCount, 1);
  EXPECT_EQ(own->cancelCount, 1);
  EXPECT_EQ(own->consentRequestCount, 1);
}

TEST_F(GameManagerTest, TheCrossPromotionShowsAfterTheBarAndGoesAtTheFirstTouch) {
  LoadGameScene(0);
  auto* promo = FindObjectOfType<OvCrossPromo>(true);
  ASSERT_TRUE(StepUntil([] { return LoadingScreenManager::loaded; }));
  Step(2);
  EXPECT_TRUE(promo->shown());
  PlayerMover::onDisableCrossPromoWhenMoving.Fire();
  EXPECT_FALSE(promo->shown());
  // The handler takes itself off the event when it runs, so later touches reach nobody.
  EXPECT_EQ(PlayerMover::onDisableCrossPromoWhenMoving.Count(), 0u);
}

TEST_F(GameManagerTest, ReturningFromAHuntingSceneSkipsBarPopupAndCrossPromotion) {
  LoadGameScene(0);
  ASSERT_TRUE(StepUntil([] { return LoadingScreenManager::loaded; }));
  // The change of scene happens in the next frame, hence the Step before the active scene is
  // checked.
  game()->LoadScene(1);
  Step();
  EXPECT_EQ(ActiveScene().buildIndex(), 1);
  EXPECT_TRUE(GameManager::wasPlayerConnected);
  ASSERT_TRUE(StepUntil([&] { return Ready(); }, 3)) << "later scenes find the SDK ready at once";

  game()->LoadScene(0);
  Step();
  // Searches the active scene alone. The first loading screen lives on in the persistent scene,
  // and a search of all scenes could return that one instead.
  auto* localLoading = ActiveScene().FindObjectOfType<LoadingScreenManager>(true);
  EXPECT_EQ(localLoading, nullptr) << "the zoo's own loading screen removed itself";
  ASSERT_TRUE(StepUntil([&] { return Ready(); }, 3));
  // Three frames are far less than the bar's three seconds, so a black screen that is gone by now
  // did not wait for a bar.
  Step(3);
  EXPECT_FALSE(ui()->blackScreenShown()) << "the black screen fades as soon as the world is up";
  EXPECT_FALSE(FindObjectOfType<OvCrossPromo>(true)->shown());
  EXPECT_EQ(FindObjectOfType<UIMonetizationManager>()->welcomeBackCount, 0);
}

TEST_F(GameManagerTest, AnOfflineSumOf101OffersIt101Or127AndTheClaimEmptiesThePiles) {
  LoadGameScene(0);
  Enclos* a = AddEnclosure("PenA", {8, 0, 0});
  Enclos* b = AddEnclosure("PenB", {16, 0, 0}, ResourceType::LION);
  // Set before the scene is ready, since the offer is worked out during start-up. The piles differ
  // from the earnings on purpose: the popup must say 60 + 41 = 101, not the 541 that lies in the
  // pens.
  a->offlineEarnings = 60;
  b->offlineEarnings = 41;
  a->currentGold = 500;
  b->currentGold = 41;
  auto* offers = FindObjectOfType<UIMonetizationManager>();
  ASSERT_TRUE(StepUntil([&] { return offers->welcomeBackCount == 1; }));
  EXPECT_EQ(offers->lastWelcomeBack->offlineIncome, 101);
  EXPECT_EQ(offers->lastWelcomeBack->bonusIncome, 127);

  // The claim is given the amount to pay out. The player gets 127 and both piles go to zero,
  // whatever they held.
  offers->lastWelcomeBack->claimAllGold(127);
  EXPECT_EQ(a->currentGold, 0);
  EXPECT_EQ(b->currentGold, 0);
  // The default of -1 tells a stored zero from a key that was never written.
  EXPECT_EQ(settings().GetInt(a->GetUniqueId() + "_GOLD", -1), 0);
  EXPECT_EQ(FindObjectOfType<InventoryManager>()->GetResourceAmmount(ResourceType::GOLD), 127);
}

TEST_F(GameManagerTest, NoOfflineEarningsMeansNoPopup) {
  LoadGameScene(0);
  AddEnclosure("Pen", {8, 0, 0});
  // Five seconds cover the SDK's half second and the three seconds of the bar, so a popup would
  // have had time to appear.
  StepSeconds(5);
  EXPECT_EQ(FindObjectOfType<UIMonetizationManager>()->welcomeBackCount, 0);
}

TEST_F(GameManagerTest, LeavingTheZooStoresTheDateAndTheEnclosures) {
  LoadGameScene(0);
  Enclos* pen = AddEnclosure("Pen", {8, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return Ready(); }));
  // Changed in memory only; losing focus has to carry these values into the settings.
  pen->currentFoodCapacity = 700;
  pen->currentGold = 33;
  // Read before the frame runs, yet compared exactly: stepping frames does not move this clock.
  int64_t leftAt = Clock::NowTicks();
  input().QueueFocus(false);
  Step();
  EXPECT_EQ(settings().GetString("LAST_DATE"), std::to_string(leftAt));
  EXPECT_EQ(settings().GetInt(pen->GetUniqueId() + "_CURRENT_FOOD"), 700);
  EXPECT_EQ(settings().GetInt(pen->GetUniqueId() + "_GOLD"), 33);
  // Nothing is left waiting to be written, so the values would survive the process ending here.
  EXPECT_EQ(settings().pendingChanges(), 0u);
  EXPECT_EQ(NotificationManager::instance->sendFoodCount, 1);
}

TEST_F(GameManagerTest, AClockSetBackForOneRunNeverMovesTheLeaveDateBackwards) {
  LoadGameScene(0);
  ASSERT_TRUE(StepUntil([&] { return Ready(); }));
  const int64_t leftAt = Clock::NowTicks();
  input().QueueFocus(false);
  Step();
  ASSERT_EQ(settings().GetString("LAST_DATE"), std::to_string(leftAt));

  // Thirty days back for one run, then the clock is corrected: no thirty days away.
  constexpr int64_t DAY = 86'400LL * Clock::TICKS_PER_SECOND;
  Clock::SetFixedTicks(leftAt - 30 * DAY);
  input().QueueFocus(true);
  Step();
  // The second leave happens at an earlier date than the stored one, and the stored one has to
  // win.
  input().QueueFocus(false);
  Step();
  EXPECT_EQ(settings().GetString("LAST_DATE"), std::to_string(leftAt));
  Clock::SetFixedTicks(leftAt + 60 * Clock::TICKS_PER_SECOND);
  // Counted from the first leave, 60 s. Had the set-back date been stored, this would be thirty
  // days more, 2,592,060 s.
  EXPECT_FLOAT_EQ(GameManager::GetOfflineElapsedTime(), 60.0f);
}

TEST_F(GameManagerTest, LeavingFromAHuntingSceneStoresNoDateButStillSchedulesTheFoodNotification) {
  LoadGameScene(2);
  ASSERT_TRUE(StepUntil([&] { return Ready(); }));
  // Set by hand so that the reset to false at the end of the test can be seen.
  GameManager::wasPlayerConnected = true;
  input().QueueFocus(false);
  Step();
  EXPECT_FALSE(settings().HasKey("LAST_DATE"));
  EXPECT_EQ(NotificationManager::instance->sendFoodCount, 1);
  EXPECT_FALSE(GameManager::wasPlayerConnected);
}

TEST_F(GameManagerTest, RegainingFocusInTheZooRunsTheOfflineGainsAgain) {
  LoadGameScene(0);
  Enclos* pen = AddEnclosure("Pen", {8, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return Ready(); }));
  // Cleared by hand after start-up, so only a second run of the offline gains can set it again.
  pen->offlineEarningsDone = false;
  input().QueueFocus(false);
  Step();
  input().QueueFocus(true);
  Step();
  EXPECT_TRUE(pen->offlineEarningsDone);
  EXPECT_EQ(NotificationManager::instance->cancelCount, 2) << "once at start-up, once on return";
}

TEST_F(GameManagerTest, OfflineTimeReadsTheStoredLeaveDateSoundly) {
  LoadGameScene(1);
  int64_t now = Clock::NowTicks();
  struct Case {
    const char* label;
    // No value means the key is absent, which is a different case from an empty string.
    std::optional<std::string> stored;
    float seconds;
  };
  // There are 10,000,000 ticks in a second, so 36,000,000,000 ticks back is 3600 s. In the junk
  // case the digits alone would give 1 s; the expected 0 shows that the whole text has to be a
  // number. Subtracting INT64_MIN from the present would overflow, so such dates have to be turned
  // away before the subtraction.
  for (const Case& c :
       {Case{"no date", std::nullopt, 0.0f}, Case{"an hour ago", std::to_string(now - 36'000'000'000), 3600.0f},
        Case{"clock set back", std::to_string(now + 600'000'000), 0.0f},
        Case{"not a number", std::string("yesterday"), 0.0f}, Case{"empty", std::string(""), 0.0f},
        Case{"number then junk", std::to_string(now - 10'000'000) + "x", 0.0f},
        Case{"zero, the clock's first day", std::string("0"), 0.0f},
        Case{"before the game existed", std::to_string(GameManager::EARLIEST_LEAVE_DATE_TICKS - 1), 0.0f},
        Case{"hugely negative", std::string("-8602016068854775808"), 0.0f},
        Case{"the smallest ticks", std::to_string(INT64_MIN), 0.0f}}) {
    SCOPED_TRACE(c.label);
    // Each case starts without the key, so the date of the case before cannot leak in.
    settings().DeleteKey("LAST_DATE");
    if (c.stored) settings().SetString("LAST_DATE", *c.stored);
    EXPECT_FLOAT_EQ(GameManager::GetOfflineElapsedTime(), c.seconds);
  }
  settings().SetInt("LAST_DATE", 5);  // the wrong type reads as absent
  EXPECT_FLOAT_EQ(GameManager::GetOfflineElapsedTime(), 0.0f);
}

TEST_F(GameManagerTest, DebugKeysDoNothingUntilTurnedOn) {
  LoadGameScene(0);
  ASSERT_TRUE(StepUntil([&] { return Ready(); }));
  auto* inventory = FindObjectOfType<InventoryManager>();
  // Taken before the keys are pressed: the test compares with the state start-up left, not with
  // assumed values.
  int gold = inventory->GetResourceAmmount(ResourceType::GOLD);
  bool firstStepDone = settings().HasKey(OnboardingManager::JOYSTICK_ONBOARDING_PPREF);
  ASSERT_FALSE(input().debugKeys()) << "a run starts with them off";
  for (Key key : {Key::G, Key::W, Key::K, Key::T}) input().PressKey(key);
  Step(3);
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::GOLD), gold);
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::TREX), 0);
  EXPECT_FALSE(FindObjectOfType<PlayerMover>()->isInCart);
  EXPECT_EQ(settings().HasKey(OnboardingManager::JOYSTICK_ONBOARDING_PPREF), firstStepDone) << "T is off too";
}

TEST_F(GameManagerTest, DebugKeysGiveGoldAndOneOfEverySpeciesButTheCow) {
  LoadGameScene(0);
  ASSERT_TRUE(StepUntil([&] { return Ready(); }));
  auto* inventory = FindObjectOfType<InventoryManager>();
  // Has to come before the key press, since the keys are off when a run starts.
  input().SetDebugKeys(true);
  input().PressKey(Key::W);
  Step(2);
  int animals = 0;
  for (ResourceType type : AllResourceTypes())
    if (type != ResourceType::GOLD) animals += inventory->GetResourceAmmount(type);
  // Everything but gold is summed, so 23 is one of each species with the cow left out.
  EXPECT_EQ(animals, 23);
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::COW), 0);
  EXPECT_EQ(settings().GetInt("Inventory_TREX"), 1);

  input().PressKey(Key::G);
  input().PressKey(Key::K);
  Step(2);
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::GOLD), 1000000);
  EXPECT_TRUE(FindObjectOfType<PlayerMover>()->isInCart);
}

TEST_F(GameManagerTest, TheOfflineIncomeIsBoundByTheFood) {
  // 2 animals, 1500 food, a boat of 8 visitors at speed 100, 2 unlocked enclosures, 10 hours
  // away from a cold start: the food lasts 45000 s, so 36000 s count.
  LoadEmptyScene(0);
  GameObject* world = ActiveScene().Create("WorldManager");
  world->AddComponent<WorldManager>();
  GameObject* boat = ActiveScene().Create("Boat");
  boat->transform.localPosition = {0, 0, -40};
  // The key is the object's name and its squared distance from the origin: 40 * 40 = 1600. It is
  // written before the Boat component is added, which reads it as it starts.
  settings().SetInt("Boat1600_MAX_VISITOR", 8);
  boat->AddComponent<Boat>();
  settings().SetString("LAST_DATE", std::to_string(Clock::NowTicks() - 36000LL * Clock::TICKS_PER_SECOND));
  settings().SetInt("Pen25_NUMBER_OF_ANIMALS", 2);
  settings().SetInt("Pen25_CURRENT_FOOD", 1500);
  settings().SetInt("LION", 1);

  // Between BeginBuild and EndBuild both pens are put together first. The lion pen's species is
  // set after its component is added, and the income depends on how many enclosures are unlocked.
  ActiveScene().BeginBuild();
  GameObject* other = ActiveScene().Create("Other", world);
  other->transform.localPosition = {10, 0, 0};
  other->AddComponent<Enclos>()->animalType = ResourceType::LION;
  GameObject* pen = ActiveScene().Create("Pen", world);
  pen->transform.localPosition = {3, 0, 4};
  Enclos* e = pen->AddComponent<Enclos>();
  ActiveScene().EndBuild();

  // No frame is stepped, so the income is already worked out when EndBuild returns. 1500 food over
  // 45000 s is one unit every 30 s; 36000 s eat 1200 and leave 300.
  EXPECT_EQ(e->offlineEarnings, 7200);
  EXPECT_EQ(e->currentFoodCapacity, 300);
  EXPECT_EQ(settings().GetInt("Pen25_GOLD"), 7200);
}

TEST_F(GameManagerTest, TheTestVariantsAreFixedOnceThenRead) {
  LoadEmptyScene(0);
  ABTesting::Initialize();
  EXPECT_EQ(settings().GetString("PLAYER_LOOK_TYPE"), "DEFAULT");
  EXPECT_EQ(settings().GetInt("ABTESTING_INITIALIZED"), 1);
  EXPECT_TRUE(ABTesting::initialized);
  settings().SetString("FLOOR_PATTERN_TYPE", "CUSTOM");
  // Forgets the values in memory as a new run would, while the settings stay. The second
  // Initialize then has to read the stored CUSTOM instead of writing the default over it.
  ABTesting::ResetStatics();
  ABTesting::Initialize();
  EXPECT_EQ(ABTesting::FLOOR_PATTERN_TYPE, "CUSTOM");
}

// ---- the utility library ----

struct Clickable {
  virtual ~Clickable() = default;
  virtual void Click() = 0;
};
// Clickable is no Component, so a search for it has to look at what else a component derives from.
class Button : public Component, public Clickable {
 public:
  void Click() override {}
};
class Persistent : public Brim::SingletonPersist<Persistent> {};

TEST_F(GameManagerTest, UtilityLibraryFindsInterfacesBoundsAndKeepsOnePersistentSingleton) {
  engine().scenes().Register(0, "A", [](Scene& s) { s.Create("P1")->AddComponent<Persistent>(); });
  engine().scenes().Register(1, "B", [](Scene& s) { s.Create("P2")->AddComponent<Persistent>(); });
  engine().LoadSceneNow(0);
  Persistent* first = Persistent::Instance();
  engine().scenes().LoadScene(1);
  // Gives the load and the removal of the surplus object time to take effect.
  Step(2);
  EXPECT_EQ(Persistent::Instance(), first);
  EXPECT_EQ(ActiveScene().Find("P2"), nullptr) << "the later copy removed its own object";

  GameObject* go = ActiveScene().Create("Widget");
  go->AddComponent<Button>();
  EXPECT_EQ(Brim::SceneObjectExtensions::GetInterfaces<Clickable>(go).size(), 1u);
  // The search accepts interfaces only; asking for a concrete class throws.
  EXPECT_THROW(Brim::SceneObjectExtensions::GetInterfaces<Button>(go), std::invalid_argument);

  GameObject* far = ActiveScene().Create("Far");
  far->transform.localPosition = {40, 2, 30};
  far->AddComponent<Renderer>();
  Bounds b = Brim::SceneObjectExtensions::GetGlobalBounds(far);
  // The box includes the origin as well as the renderer. Its half size of 0.5 around (40, 2, 30)
  // sets only the far corner.
  EXPECT_EQ(b.min(), glm::vec3(0, 0, 0));
  EXPECT_EQ(b.max(), glm::vec3(40.5f, 2.5f, 30.5f));

  // An object without children is accepted too.
  Brim::SceneObjectExtensions::ClearChildren(go);
  GameObject* parent = ActiveScene().Create("Parent");
  ActiveScene().Create("C1", parent);
  ActiveScene().Create("C2", parent);
  Brim::SceneObjectExtensions::ClearChildren(parent);
  // The children are counted after a frame, when their removal has taken effect.
  Step();
  EXPECT_EQ(parent->transform.childCount(), 0u);
}

}  // namespace
}  // namespace lumora
