// The HUD on a small scene: counters that follow the inventory, the settings panel and its
// switches, the privacy links and the SDK's privacy screen, the black screen, and the panels
// that hold the keeper while they are open.
#include <gtest/gtest.h>

#include "content/interface/hud.h"
#include "content/interface/privacy_screen.h"
#include "core/inventory_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/outside/coin_fly.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "support/headless_fixture.h"
#include "tutorial/onboarding_manager.h"
#include "ui/audio_manager.h"
#include "ui/on_off_button_manager.h"
#include "ui/ui_manager.h"

namespace lumora {
namespace {

// Builds a small scene around the real HUD and drives it through the manager's methods and button
// clicks, then checks what is shown, what is stored and which phase the keeper is in. LoadHudScene
// has to run before the other helpers, because it fills the pointers they and the tests read.
// Those pointers belong to the scene just loaded, so a test that changes scene loads it through
// the same helper and looks up anything else again. Settings and the startup notice are written
// before the load when the HUD has to start from them.
class HudTest : public HeadlessFixture {
 protected:
  // A scene holding only what the HUD talks to: the sound and the inventory.
  void LoadHudScene(int buildIndex = 1) {
    // The animal sprite paths are registered before the scene is built. Gold is skipped, in step
    // with the animal panel, which holds one counter fewer than there are resource types.
    for (ResourceType type : AllResourceTypes())
      if (type != ResourceType::GOLD) Resources::Register(InventoryManager::AnimalSpritePath(type));
    // The builder captures nothing, so its ui is a local of its own; the fixture's field of the
    // same name is filled by the lookup after the load. The build index matters to the HUD: 0
    // gives it a black screen, 1 does not.
    engine().scenes().Register(buildIndex, "Hud", [](Scene& s) {
      s.Create("AudioManager")->AddComponent<AudioManager>();
      UIManager* ui = BuildHud(s);
      s.Create("InventoryManager")->AddComponent<InventoryManager>()->uiManager = ui;
      s.Create("Player")->AddComponent<PlayerManager>()->SetEnabled(false);  // only its phase matters here
    });
    engine().LoadSceneNow(buildIndex);
    ui = ActiveScene().FindObjectOfType<UIManager>();
    inventory = ActiveScene().FindObjectOfType<InventoryManager>();
    // The keeper was added disabled, so this lookup passes true where the two above do not.
    keeper = ActiveScene().FindObjectOfType<PlayerManager>(true);
    inventory->InitializeInventory();
    Step();
  }
  // Searches depth first, root by root, and returns the first object with that name, or null.
  // Nothing here checks whether an object is active, so the contents of a closed panel can be
  // found too.
  GameObject* Find(std::string_view name) {
    for (GameObject* root : ActiveScene().GetRootGameObjects())
      if (GameObject* found = FindUnder(root, name)) return found;
    return nullptr;
  }
  static GameObject* FindUnder(GameObject* go, std::string_view name) {
    if (go->name == name) return go;
    for (Transform* child : go->transform.children())
      if (GameObject* found = FindUnder(child->gameObject(), name)) return found;
    return nullptr;
  }
  // The name must exist in the scene, since the result of Find is used at once; the same holds for
  // ClickSwitch.
  OnOffButtonManager* Switch(std::string_view name) { return Find(name)->GetComponent<OnOffButtonManager>(); }
  void ClickSwitch(std::string_view name) { Find(name)->GetComponent<Button>()->Click(); }
  float SettingsButtonY() { return ui->buttonSetting->transform.localPosition.y; }

  UIManager* ui = nullptr;
  InventoryManager* inventory = nullptr;
  PlayerManager* keeper = nullptr;
};

TEST_F(HudTest, AStartupNoticeShowsOnceInTheFirstHudAndGoesAway) {
  // The notice is static and is set before the load, because the HUD picks it up as it starts and
  // empties it.
  UIManager::startupNotice = "the save was set aside";
  LoadHudScene();
  ASSERT_TRUE(ui->textMessage);
  EXPECT_EQ(ui->textMessage->text, "the save was set aside");
  EXPECT_TRUE(ui->textMessage->gameObject()->activeInHierarchy());
  EXPECT_TRUE(UIManager::startupNotice.empty()) << "said once";
  StepSeconds(UIManager::STARTUP_NOTICE_SECONDS + 0.1);
  EXPECT_FALSE(ui->textMessage->gameObject()->activeInHierarchy());
}

TEST_F(HudTest, EverySpeciesHasACounterNamedWithOnlyItsFirstLetterCapital) {
  LoadHudScene();
  for (const char* name : {"PanelElephant", "PanelPolarbear", "PanelArcticwolf", "PanelTrex", "PanelVelociraptor"})
    EXPECT_NE(ui->panelAnimals->transform.Find(name), nullptr) << name;
  // The one type without a counter here is gold, which is shown by textCoin instead.
  EXPECT_EQ(ui->panelAnimals->transform.childCount(), static_cast<size_t>(RESOURCE_TYPE_COUNT - 1));
}

TEST_F(HudTest, TheFirstGiraffeShowsItsCounterWithOneAndSpendingItHidesItAgain) {
  LoadHudScene();
  // The counter exists from the start and is only switched on and off, so this pointer serves for
  // the whole test.
  GameObject* giraffe = ui->panelAnimals->transform.Find("PanelGiraffe")->gameObject();
  EXPECT_FALSE(giraffe->activeSelf());
  inventory->GainResource(1, ResourceType::GIRAFFE);
  EXPECT_TRUE(giraffe->activeSelf());
  EXPECT_EQ(giraffe->GetComponentInChildren<Text>(true)->text, "1");
  inventory->GainResource(2, ResourceType::GIRAFFE);
  EXPECT_EQ(giraffe->GetComponentInChildren<Text>(true)->text, "3");
  // 1 + 2 were gained, so spending 3 brings the count to exactly zero, which hides the counter.
  inventory->ConsumeResource(3, ResourceType::GIRAFFE);
  EXPECT_FALSE(giraffe->activeSelf());
  EXPECT_FALSE(ui->panelAnimals->transform.Find("PanelLion")->gameObject()->activeSelf());
}

TEST_F(HudTest, TheGoldCounterFollowsTheInventoryInTheGoldFormat) {
  LoadHudScene();
  EXPECT_EQ(ui->textCoin->text, "0");
  inventory->GainResource(9999, ResourceType::GOLD);
  EXPECT_EQ(ui->textCoin->text, "9999");
  inventory->GainResource(1, ResourceType::GOLD);
  EXPECT_EQ(ui->textCoin->text, "10K");
  // 9999 + 1 reaches the 10000 threshold, and 2399 more makes 12399, which is cut to 12.3K.
  inventory->GainResource(2399, ResourceType::GOLD);
  EXPECT_EQ(ui->textCoin->text, "12.3K");
}

TEST_F(HudTest, OpeningAndClosingTheSettingsSlidesTheButtonTo642And532) {
  LoadHudScene();
  EXPECT_FLOAT_EQ(SettingsButtonY(), 532.0f);
  ui->OnButtonSettingsClick();
  EXPECT_TRUE(ui->panelSettings->activeSelf());
  StepSeconds(1.5);
  EXPECT_NEAR(SettingsButtonY(), 642.0f, 0.1f);
  ui->OnButtonCloseSettings();
  EXPECT_FALSE(ui->panelSettings->activeSelf());
  StepSeconds(1.5);
  EXPECT_NEAR(SettingsButtonY(), 532.0f, 0.1f);

  // Closed right after opening: the closing slide waits for the opening one, then comes back.
  ui->OnButtonSettingsClick();
  Step();
  ui->OnButtonCloseSettings();
  // If the closing slide had replaced the opening one after its single frame, the button would
  // still be near 532 here. Passing 600 shows that the opening slide runs on towards 642 first.
  Step(20);
  EXPECT_GT(SettingsButtonY(), 600.0f) << "still on its way up";
  StepSeconds(2);
  EXPECT_NEAR(SettingsButtonY(), 532.0f, 0.1f);
}

TEST_F(HudTest, StoredSwitchesOffAtStartSilenceTheGameAndShowTheSwitchesOff) {
  // Both keys are written before the load, since the sound and haptics states are checked straight
  // after it, before any switch has been shown.
  settings().SetInt("SOUND", 0);
  settings().SetInt("HAPTICS", 0);
  LoadHudScene();
  EXPECT_FALSE(AudioManager::instance->isSoundActivated);
  EXPECT_FALSE(services().haptics().enabled());
  ui->OnButtonSettingsClick();
  Step();
  // Gives the circles time to come to rest before their positions are compared.
  StepSeconds(1);
  for (const char* name : {"ButtonSound", "ButtonHaptics"}) {
    SCOPED_TRACE(name);
    OnOffButtonManager* s = Switch(name);
    EXPECT_TRUE(s->TextOff->activeSelf());
    EXPECT_FALSE(s->TextOn->activeSelf());
    EXPECT_NEAR(s->ImageCircle->transform.localPosition.x, s->offPosition.x, 0.1f);
    EXPECT_LT(s->offPosition.x, 0.0f) << "off is to the left";
    EXPECT_EQ(s->GetComponent<Image>()->color, s->redColor);
  }
}

TEST_F(HudTest, ASwitchTapIsIgnoredWhileItsCircleSlidesAndCountsAtRest) {
  LoadHudScene();
  ui->OnButtonSettingsClick();
  Step();
  StepSeconds(1);
  OnOffButtonManager* sound = Switch("ButtonSound");
  EXPECT_TRUE(sound->TextOn->activeSelf());
  EXPECT_EQ(sound->GetComponent<Image>()->color, sound->greenColor);

  ClickSwitch("ButtonSound");
  // The default passed is the opposite of the expected value, so a switch that stored nothing
  // would fail here.
  EXPECT_EQ(settings().GetInt("SOUND", 1), 0);
  EXPECT_FALSE(AudioManager::instance->isSoundActivated);
  // Three frames leave the circle still sliding, so the next click has to be dropped: the stored
  // value stays 0 and the off text stays up.
  Step(3);
  ClickSwitch("ButtonSound");
  EXPECT_EQ(settings().GetInt("SOUND", 1), 0) << "a tap during the slide does nothing";
  EXPECT_TRUE(sound->TextOff->activeSelf());

  StepSeconds(1);
  ClickSwitch("ButtonSound");
  EXPECT_EQ(settings().GetInt("SOUND", 1), 1);
  EXPECT_TRUE(AudioManager::instance->isSoundActivated);
  EXPECT_EQ(sound->GetComponent<Image>()->color, sound->greenColor);
}

TEST_F(HudTest, TheHapticsSwitchTurnsTheTapsOffAndStoresIt) {
  LoadHudScene();
  ui->OnButtonSettingsClick();
  Step();
  StepSeconds(1);
  ClickSwitch("ButtonHaptics");
  EXPECT_EQ(settings().GetInt("HAPTICS", 1), 0);
  HapticsService().LightTap();
  EXPECT_EQ(services().haptics().tapCount(), 0);
  // The switch ignores clicks while its circle slides, so the second click has to wait for the
  // first slide to end.
  StepSeconds(1);
  ClickSwitch("ButtonHaptics");
  HapticsService().LightTap();
  // A total of 1 after two taps shows that the tap made while haptics were off was neither counted
  // nor kept for later.
  EXPECT_EQ(services().haptics().tapCount(), 1);
  EXPECT_EQ(settings().GetInt("HAPTICS", 0), 1);
}

TEST_F(HudTest, ASwitchHiddenMidSlideComesBackAtRestAndTakesTaps) {
  LoadHudScene();
  ui->OnButtonSettingsClick();
  Step();
  StepSeconds(1);
  ClickSwitch("ButtonSound");
  // Two frames in, the circle is still sliding when the panel closes. If the switch stayed busy
  // after being hidden, the click after reopening would be ignored and SOUND would remain 0.
  Step(2);
  ui->OnButtonCloseSettings();
  Step();
  ui->OnButtonSettingsClick();
  Step();
  ClickSwitch("ButtonSound");
  EXPECT_EQ(settings().GetInt("SOUND", 0), 1);
}

TEST_F(HudTest, ThePrivacyButtonsAreBoundAfreshAtEachOpening) {
  LoadHudScene();
  // If each opening added its listeners without removing the earlier ones, the counts below would
  // be 3 instead of 1, and one click would open the policy page three times.
  for (int opening = 0; opening < 3; ++opening) {
    ui->OnButtonSettingsClick();
    ui->OnButtonCloseSettings();
  }
  ASSERT_TRUE(ui->buttonPrivacyPolicyOpen);
  EXPECT_EQ(ui->buttonPrivacyPolicyOpen->onClick.Count(), 1u);
  EXPECT_EQ(ui->buttonPrivacyPolicySettings->onClick.Count(), 1u);

  ui->buttonPrivacyPolicyOpen->Click();
  ASSERT_EQ(services().browser().opened().size(), 1u);
  EXPECT_EQ(services().browser().opened()[0], services().browser().pages().privacyPolicy);

  auto* privacy = ActiveScene().FindObjectOfType<PrivacyScreen>();
  EXPECT_FALSE(privacy->shown());
  ui->buttonPrivacyPolicySettings->Click();
  EXPECT_EQ(services().publisher().privacyOpenCount(), 1);
  EXPECT_TRUE(privacy->shown());
}

TEST_F(HudTest, ThePrivacyScreenRecordsEachChoiceAndShowsTheLastOne) {
  LoadHudScene();
  auto* privacy = ActiveScene().FindObjectOfType<PrivacyScreen>();
  PublisherSdk().OpenPrivacy(nullptr);
  EXPECT_TRUE(privacy->personalisedAdsToggle->isOn) << "consent stands until the player says otherwise";
  privacy->personalisedAdsToggle->Click();
  EXPECT_FALSE(privacy->personalisedAdsToggle->isOn);
  privacy->Close();
  EXPECT_FALSE(privacy->shown());

  // One click must leave exactly one row: opening and closing the screen record nothing by
  // themselves. The value 0 stands for the switch being off.
  auto rows = services().log().Query("SELECT setting, value FROM privacy_consent ORDER BY id");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<std::string>(rows[0][0]), PrivacyScreen::PERSONALISED_ADS);
  EXPECT_EQ(std::get<int64_t>(rows[0][1]), 0);

  // A later scene's screen reads the recorded choice.
  LoadHudScene(2);
  // The new scene has its own privacy screen, so the pointer is looked up again. Analytics was not
  // touched and is still on, which shows that the choices are kept apart.
  privacy = ActiveScene().FindObjectOfType<PrivacyScreen>();
  PublisherSdk().OpenPrivacy(nullptr);
  EXPECT_TRUE(privacy->shown());
  EXPECT_FALSE(privacy->personalisedAdsToggle->isOn);
  EXPECT_TRUE(privacy->analyticsToggle->isOn);
}

TEST_F(HudTest, OnlyTheZooWaitsBehindABlackScreenThatFadesWhenAsked) {
  LoadHudScene(1);
  EXPECT_FALSE(ui->blackScreenFadeoutAnimation) << "a biome starts in view";
  ui->FadeOutBlackScreen();  // nothing to fade

  LoadHudScene(0);
  CanvasGroup* black = ui->blackScreenFadeoutAnimation.Get();
  ASSERT_NE(black, nullptr);
  EXPECT_TRUE(ui->blackScreenShown());
  EXPECT_TRUE(black->blocksRaycasts);
  ui->FadeOutBlackScreen();
  // blackScreenShown turns false as soon as the fade is asked for, while the object itself stays
  // active until the fade has finished.
  EXPECT_FALSE(ui->blackScreenShown());
  EXPECT_FALSE(black->blocksRaycasts) << "the scene takes touches while the screen fades";
  ASSERT_TRUE(StepUntil([&] { return !black->gameObject()->activeSelf(); }, 120));
  EXPECT_FLOAT_EQ(black->alpha, 0.0f);
}

TEST_F(HudTest, CoinsFlyToTheGoldCounterWhichPopsAsTheyLand) {
  LoadHudScene();
  // ScreenRect gives x, y, width and height, so the far edges are x + z and y + w. The target may
  // lie anywhere inside the counter.
  glm::vec4 counter = ui->textCoin->GetComponent<RectTransform>()->ScreenRect();
  glm::vec2 target = CoinFly::TargetScreenPoint();
  EXPECT_GE(target.x, counter.x);
  EXPECT_LE(target.x, counter.x + counter.z);
  EXPECT_GE(target.y, counter.y);
  EXPECT_LE(target.y, counter.y + counter.w);

  ui->InstantiateGolds({540, 600}, 5);
  EXPECT_EQ(CoinFly::flyingCount(), 5);
  GameObject* gold = ui->textCoin->gameObject();
  ASSERT_TRUE(StepUntil([&] { return gold->transform.localScale.x > 1.01f; }, 120)) << "the first landing pops it";
  ASSERT_TRUE(StepUntil([] { return CoinFly::flyingCount() == 0; }, 240));
  // Leaves time for the last pop to settle. The scale must return to exactly 1, so pops from
  // several coins may not add up.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(gold->transform.localScale.x, 1.0f);
}

TEST_F(HudTest, TheCartButtonShowsOnlyOnceTheCartIsOwned) {
  LoadHudScene(1);
  EXPECT_FALSE(ui->buttonCart->activeSelf());
  // The key is written before the second load, so the new HUD starts with the cart already owned.
  settings().SetInt("CART_UNLOCKED", 1);
  LoadHudScene(2);
  EXPECT_TRUE(ui->buttonCart->activeSelf());
}

// The travel panel, the shop and the notification consent popup each stop the keeper while
// they are open; closing one that is not open leaves a keeper another panel holds alone.
TEST_F(HudTest, PanelsHoldTheKeeperWhileOpenAndReleaseItWhenTheyClose) {
  struct PanelCase {
    const char* label;
    // Returns a reference to the HUD's own Ref, so that the loop can both read the panel and empty
    // the field.
    Ref<GameObject>& (*panel)(UIManager&);
    void (*open)(UIManager&);
    void (*close)(UIManager&);
  };
  const PanelCase cases[] = {
      {"travel", [](UIManager& u) -> Ref<GameObject>& { return u.panelTravel; },
       [](UIManager& u) { u.OpenTravelPanel(); }, [](UIManager& u) { u.CloseTravelPanel(); }},
      {"shop", [](UIManager& u) -> Ref<GameObject>& { return u.panelShop; }, [](UIManager& u) { u.ShowPanelShop(); },
       [](UIManager& u) { u.HidePanelShop(); }},
      {"consent", [](UIManager& u) -> Ref<GameObject>& { return u.notificationPopupConsent; },
       [](UIManager& u) { u.ShowNotificationConsentPopup(); }, [](UIManager& u) { u.CloseNotificationConsentPopup(); }},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case needs a fresh HUD, because the previous one ended by emptying its panel field.
    LoadHudScene();
    GameObject* panel = c.panel(*ui).Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(keeper->GetGamePhase(), GamePhase::NORMAL);

    // Opening twice must not hold the keeper twice: the single close below has to bring the phase
    // back to NORMAL.
    c.open(*ui);
    c.open(*ui);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(keeper->GetGamePhase(), GamePhase::LOCKED);
    Step();
    c.close(*ui);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(keeper->GetGamePhase(), GamePhase::NORMAL);

    keeper->LockMovement();  // another panel holds the keeper
    c.close(*ui);
    EXPECT_EQ(keeper->GetGamePhase(), GamePhase::LOCKED) << "closing a panel that is not open does nothing";

    // Undoes the lock taken above, so the last check starts from NORMAL and would notice a lock
    // taken without a panel.
    keeper->ResetGamePhase();
    c.panel(*ui) = Ref<GameObject>();
    c.open(*ui);
    EXPECT_EQ(keeper->GetGamePhase(), GamePhase::NORMAL) << "without its panel nothing opens and nothing stops";
  }
}

TEST_F(HudTest, ClosingTheTravelPanelHidesTheTutorialHands) {
  LoadHudScene();
  ui->OpenTravelPanel();
  ui->CloseTravelPanel();  // without a tutorial there are no hands to hide
  auto* onboarding = ActiveScene().Create("OnboardingManager")->AddComponent<OnboardingManager>();
  GameObject* hand = ActiveScene().Create(OnboardingManager::HAND_TRAVEL_TO_SAVANE);
  // The hand is active when assigned, so the close that does nothing and the one that hides it can
  // be told apart.
  onboarding->handTravelToSavane = hand;
  ui->CloseTravelPanel();
  EXPECT_TRUE(hand->activeSelf()) << "the panel was not open";
  ui->OpenTravelPanel();
  ui->CloseTravelPanel();
  EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
}  // namespace lumora
