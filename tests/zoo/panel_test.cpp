// The enclosure panel: its gold format, the figures it shows for the enclosure on display,
// and which of its buttons can act.
#include <gtest/gtest.h>

#include <string>

#include "content/interface/enclos_panel.h"
#include "content/interface/widgets.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "localization/i18n.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/outside/coin_fly.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/headless_fixture.h"
#include "ui/ui_manager.h"
#include "ui/upgrade_celebration.h"
#include "zoo/enclos.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

// Amounts below 10000 are written in full. From there one decimal is kept by cutting, not
// rounding: 12345 gives 12.3k and 999999 stays 999.9k instead of turning into 1000.0k. The letter
// is a small k for thousands and a capital M from one million on.
TEST(PanelGoldFormat, KeepsOneTruncatedDecimalAndALowerCaseLetter) {
  struct Case {
    int amount;
    const char* shown;
  };
  for (const Case& c :
       {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "10.0k"}, Case{10050, "10.0k"}, Case{12345, "12.3k"},
        Case{15500, "15.5k"}, Case{999999, "999.9k"}, Case{1000000, "1.0M"}, Case{2560000, "2.5M"}})
    EXPECT_EQ(UIEnclosManager::FormatGold(c.amount), c.shown) << c.amount;
}

// A name of two words stays one word, as the enumeration holds no break to restore: POLARBEAR
// gives Polarbear.
TEST(PanelSpeciesName, IsTheEnumerationNameWithOnlyItsFirstLetterUpperCase) {
  EXPECT_EQ(UIEnclosManager::DisplayName(ResourceType::ELEPHANT), "Elephant");
  EXPECT_EQ(UIEnclosManager::DisplayName(ResourceType::POLARBEAR), "Polarbear");
}

// A panel on a bare canvas, with no zoo around it. The tests hand it figures through Render and
// stock the inventory themselves, so each button state follows from values visible in the test.
class PanelTest : public HeadlessFixture {
 protected:
  PanelTest() {
    Scene& s = scene();
    s.BeginBuild();
    GameObject* canvas = UiCanvas(s, "Canvas", 10);
    panel = BuildEnclosPanel(s, canvas);
    inventory = s.Create("Inventory")->AddComponent<InventoryManager>();
    // The panel weighs what the player carries and owns against this inventory, so the tests
    // change button states by filling or clearing it.
    panel->inventoryManager = inventory;
    // Never woken: the panel only reads the species of the enclosure it renders.
    GameObject* pen = s.Create("Pen");
    pen->SetActive(false);
    giraffes = pen->AddComponent<Enclos>();
    giraffes->animalType = ResourceType::GIRAFFE;
    s.EndBuild();
    Step();
  }

  // Draws the panel for the giraffe pen. Food use is 1 and income 10 per animal, so three animals
  // show -3 and +30. The feeder is fixed at 1250 of 2500, half full, which keeps a full feeder
  // from being the reason a fill button is off.
  void Render(int animals, int gold, int price, int level) {
    panel->InitRender(giraffes, animals, animals * 1, animals * 10, 2500, 1250, gold, price, level, Picture{});
  }
  static std::string Shown(const Ref<Text>& text) { return text->text; }

  UIEnclosManager* panel = nullptr;
  InventoryManager* inventory = nullptr;
  Enclos* giraffes = nullptr;
};

TEST_F(PanelTest, ShowsTheFiguresItIsHanded) {
  I18N::SetLang("fr");  // the species' name is in the player's language
  Render(3, 15500, 100, 1);
  EXPECT_EQ(panel->currentEnclosureAnimalType, ResourceType::GIRAFFE);
  EXPECT_EQ(Shown(panel->animalNameText), "Girafe");
  EXPECT_EQ(Shown(panel->numberOfAnimalsText), "x3");
  EXPECT_EQ(Shown(panel->foodConsumptionText), "-3");
  EXPECT_EQ(Shown(panel->incomePerPersonText), "+30");
  EXPECT_EQ(Shown(panel->maxFoodCapacityText), "2500 max");
  EXPECT_EQ(Shown(panel->currentFoodText), "1250/2500");
  EXPECT_FLOAT_EQ(panel->currentFoodFillBar->fillAmount, 0.5f);
  EXPECT_EQ(Shown(panel->currentGoldText), "15.5k");
  EXPECT_EQ(Shown(panel->maxFoodLevelText), "lvl 1");
  EXPECT_EQ(Shown(panel->increaseMaxFoodUpgradePriceText), "100");
  // The expected picture is looked up by species; it is not the empty Picture that Render passes
  // in.
  EXPECT_EQ(panel->animalImage->picture, InventoryManager::GetAnimalTypeSprite(ResourceType::GIRAFFE));
}

// Adding needs a carried animal of the pen's species, the upgrade needs gold of at least its
// price, and filling needs an animal in the pen. Claim and close stay on in each case, even with
// no gold to claim.
TEST_F(PanelTest, ButtonsThatCannotActAreNotInteractable) {
  struct Case {
    const char* label;
    int animals, carried, gold, price;
    bool add, increase, fill;
  };
  // Two cases sit on either side of the price: 50 gold for a price of 50 is enough, 49 is not. A
  // price of -1 means sold out and keeps the upgrade off even with a million gold.
  const Case cases[] = {
      {"empty pen, nothing carried, no gold", 0, 0, 0, 50, false, false, false},
      {"one carried, gold for the upgrade", 2, 1, 50, 50, true, true, true},
      {"one gold short of the upgrade", 2, 0, 49, 50, false, false, true},
      {"sold out whatever the gold", 2, 0, 1000000, -1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from an empty inventory. Without this the 50 gold of the second case would
    // add to the 49 of the third, and 99 would pay for the upgrade.
    inventory->resources.clear();
    if (c.carried) inventory->GainResource(c.carried, ResourceType::GIRAFFE);
    if (c.gold) inventory->GainResource(c.gold, ResourceType::GOLD);
    Render(c.animals, 0, c.price, 0);
    EXPECT_EQ(panel->addAnimalButton->interactable, c.add);
    EXPECT_EQ(panel->increaseMaxFoodButton->interactable, c.increase);
    EXPECT_EQ(panel->fillFoodButton->interactable, c.fill);
    EXPECT_TRUE(panel->claimGoldButton->interactable);
    EXPECT_TRUE(panel->closeButton->interactable);
  }
  // The last case rendered had the price -1, so the price text still shows the sold label here.
  EXPECT_EQ(Shown(panel->increaseMaxFoodUpgradePriceText), I18N::Get("TextSold"));
  // A button that cannot act never runs its action.
  int filled = 0;
  Render(0, 0, 50, 0);
  // Only the fill action is bound. The pen was rendered with no animals, so its button is off and
  // Click must leave the counter at 0.
  panel->InitButtons({}, {}, [&] { ++filled; }, {});
  panel->fillFoodButton->Click();
  EXPECT_EQ(filled, 0);
  Render(0, 0, 50, 0);
  EXPECT_EQ(Shown(panel->numberOfAnimalsText), "x0");
  EXPECT_EQ(Shown(panel->foodConsumptionText), "-0");
  EXPECT_EQ(Shown(panel->incomePerPersonText), "+0");
}

// Render makes the giraffe the species on display, and the two setters compare the species they
// are given with it. An update from another pen must leave both texts as drawn, while one from the
// giraffes goes through.
TEST_F(PanelTest, AnotherSpeciesCannotOverwriteTheFoodOrGoldOnDisplay) {
  Render(3, 100, 50, 0);
  panel->SetCurrentGold(999, ResourceType::ELEPHANT);
  panel->SetCurrentFoodText(7, 2000, ResourceType::ELEPHANT);
  EXPECT_EQ(Shown(panel->currentGoldText), "100");
  EXPECT_EQ(Shown(panel->currentFoodText), "1250/2500");
  panel->SetCurrentGold(10050, ResourceType::GIRAFFE);
  panel->SetCurrentFoodText(2500, 2500, ResourceType::GIRAFFE);
  EXPECT_EQ(Shown(panel->currentGoldText), "10.0k");
  EXPECT_EQ(Shown(panel->currentFoodText), "2500/2500");
  // The bar follows the same call as the text: 2500 of 2500 fills it to 1, up from the 0.5 that
  // Render drew.
  EXPECT_FLOAT_EQ(panel->currentFoodFillBar->fillAmount, 1.0f);
}

TEST_F(PanelTest, RebindingReplacesTheActionsAndCloseHidesThePanel) {
  std::string calls;
  // One giraffe and 100 gold against a price of 50 turn the add and upgrade buttons on. Without
  // them those clicks would do nothing and their words would be missing from the calls.
  inventory->GainResource(1, ResourceType::GIRAFFE);
  inventory->GainResource(100, ResourceType::GOLD);
  Render(1, 10, 50, 0);
  panel->InitButtons([&] { calls += "old "; }, {}, {}, {});
  // The second binding must replace the first. If actions piled up, the add button would also
  // write "old " into the calls.
  panel->InitButtons([&] { calls += "add "; }, [&] { calls += "upgrade "; }, [&] { calls += "fill "; },
                     [&] { calls += "claim "; });
  panel->ShowPanelEnclos();
  EXPECT_TRUE(panel->IsShown());
  for (const Ref<Button>& b :
       {panel->addAnimalButton, panel->increaseMaxFoodButton, panel->fillFoodButton, panel->claimGoldButton})
    b->Click();
  EXPECT_EQ(calls, "add upgrade fill claim ");
  // None of the four bound actions is for closing, so the panel has to hide itself on this click.
  panel->closeButton->Click();
  EXPECT_FALSE(panel->IsShown());
  // The manager's own object stays active so enclosures can still find it.
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
}

TEST_F(PanelTest, TheZooHasOneHiddenPanelWithItsWidgets) {
  LoadGameScene(0);
  Step(3);
  std::vector<UIEnclosManager*> panels = ActiveScene().FindObjectsOfType<UIEnclosManager>(true);
  // Stops the test before the first element is read if no panel was found.
  ASSERT_EQ(panels.size(), 1u);
  UIEnclosManager* zoo = panels[0];
  EXPECT_FALSE(zoo->IsShown());
  EXPECT_TRUE(zoo->animalImage && zoo->currentFoodFillBar && zoo->currentGoldText && zoo->closeButton &&
              zoo->addAnimalButton && zoo->increaseMaxFoodButton && zoo->fillFoodButton && zoo->claimGoldButton);
}

// A bought capacity upgrade is celebrated on the open panel: the capacity it raised pops and
// settles, and coins leave the gold counter for the button that paid.
TEST_F(PanelTest, ABoughtUpgradePopsItsNumberAndSendsCoinsToItsButton) {
  LoadGameScene(0);
  ASSERT_TRUE(StepUntil([] { return FindObjectOfType<InventoryManager>() != nullptr; }, 10));
  Step(3);
  UIEnclosManager* zoo = ActiveScene().FindObjectOfType<UIEnclosManager>(true);
  Enclos* elephants = nullptr;
  for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>())
    if (e->animalType == ResourceType::ELEPHANT) elephants = e;
  ASSERT_TRUE(zoo && elephants);
  zoo->ShowPanelEnclos();
  // The purse is filled first because only an upgrade that is paid for pops the number and sends
  // coins.
  FindObjectOfType<InventoryManager>()->GainResource(1000, ResourceType::GOLD);
  GameObject* capacity = zoo->maxFoodCapacityText->gameObject();

  elephants->IncreaseMaxFood();
  EXPECT_GT(capacity->transform.localScale.x, 1.2f) << "the raised capacity pops";
  EXPECT_GT(CoinFly::flyingCount(), 0) << "coins fly to the button";
  // The extra 0.1 s carries the check past the end of the pop, when the scale must be back at
  // exactly 1.
  StepSeconds(UPGRADE_POP_SECONDS + 0.1);
  EXPECT_FLOAT_EQ(capacity->transform.localScale.x, 1.0f);
  // The coins of the first upgrade must all have landed, or the zero count expected after the
  // refused upgrade would prove nothing.
  EXPECT_TRUE(StepUntil([] { return CoinFly::flyingCount() == 0; }, 90));

  // The purse is emptied by what is really left after the purchase, so the next upgrade cannot be
  // paid whatever its price.
  int before = FindObjectOfType<InventoryManager>()->GetResourceAmmount(ResourceType::GOLD);
  FindObjectOfType<InventoryManager>()->ConsumeResource(before, ResourceType::GOLD);
  elephants->IncreaseMaxFood();  // unaffordable: nothing to celebrate
  EXPECT_EQ(CoinFly::flyingCount(), 0);
  EXPECT_FLOAT_EQ(capacity->transform.localScale.x, 1.0f);
}

// Taps on the panel's buttons as a finger makes them, in the real zoo: a button that is off says
// why in the HUD's message line and changes nothing; the buttons follow the zoo while the panel
// shows.
class PanelInTheZooTest : public HeadlessFixture {
 protected:
  PanelInTheZooTest() { engine().AddSystem(&uiSystem); }
  // The system is a member of this class and is destroyed before the base fixture, so it leaves
  // the engine first; otherwise the engine would keep a pointer to a dead object.
  ~PanelInTheZooTest() override { engine().RemoveSystem(&uiSystem); }
  // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use these
  // pointers without checking them again.
  void SetUp() override {
    LoadGameScene(0);
    // Up and out of the black screen, as a player first sees the zoo.
    ASSERT_TRUE(StepUntil(
        [] {
          auto* game = FindObjectOfType<GameManager>();
          return game && game->isReady;
        },
        600));
    StepSeconds(2.0);
    zoo = ActiveScene().FindObjectOfType<UIEnclosManager>(true);
    ui = FindObjectOfType<UIManager>();
    inventory = FindObjectOfType<InventoryManager>();
    for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>())
      if (e->animalType == ResourceType::ELEPHANT) elephants = e;
    ASSERT_TRUE(zoo && ui && inventory && elephants);
  }
  // Presses and releases at the middle of the button, with a frame after each so that the UI
  // system sees both. Unlike Button::Click, this takes the path of a real pointer. The rectangle
  // holds x, y, width and height, so the middle is x + width / 2 and y + height / 2.
  void Tap(const Ref<Button>& button) {
    glm::vec4 r = button->GetComponent<RectTransform>()->ScreenRect();
    glm::vec2 at{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    input().QueuePointer(true, at);
    Step();
    input().QueuePointer(false, at);
    Step();
  }
  // A hidden message line counts as no message, even if its text still holds the last words.
  std::string Message() const {
    return ui->textMessage && ui->textMessage->gameObject()->activeSelf() ? ui->textMessage->text : "";
  }
  // The keeper walks in at the gate, as a player opens the panel.
  void OpenAtTheGate() {
    auto* box = elephants->GetComponent<BoxCollider>();
    // The middle of the gate's box is turned from the enclosure's space into world space, and the
    // keeper is put there at the height it already had.
    glm::vec3 at = elephants->transform().TransformPoint(box->center);
    GameObject* keeper = ActiveScene().Find("Player");
    keeper->transform.SetPosition({at.x, keeper->transform.position().y, at.z});
    ASSERT_TRUE(StepUntil([this] { return zoo->IsShown(); }, 30));
    StepSeconds(1.0);  // the card has popped in
  }

  UiSystem uiSystem{true};
  UIEnclosManager* zoo = nullptr;
  UIManager* ui = nullptr;
  InventoryManager* inventory = nullptr;
  Enclos* elephants = nullptr;
};

TEST_F(PanelInTheZooTest, AButtonThatIsOffSaysWhyAndChangesNothing) {
  OpenAtTheGate();
  int animals = elephants->numberOfAnimals;
  ASSERT_FALSE(zoo->addAnimalButton->interactable) << "no elephant caught yet";
  Tap(zoo->addAnimalButton);
  EXPECT_EQ(elephants->numberOfAnimals, animals);
  EXPECT_EQ(Message(), I18N::Get("TextCatchInSavanna")) << "where elephants are caught";
  // The first message has to be gone before the next tap, so the later check cannot pass on an old
  // line.
  StepSeconds(UIManager::FLASH_MESSAGE_SECONDS + 0.1);
  EXPECT_EQ(Message(), "") << "the line goes away by itself";

  ASSERT_FALSE(zoo->increaseMaxFoodButton->interactable);
  int capacity = elephants->GetMaxFoodCapacity();
  Tap(zoo->increaseMaxFoodButton);
  EXPECT_EQ(elephants->GetMaxFoodCapacity(), capacity);
  EXPECT_EQ(Message(), I18N::Get("TextNotEnoughGold"));

  // Gold paid in while the panel shows turns the capacity button on at once.
  inventory->GainResource(elephants->GetIncreaseMaxFoodPrice(), ResourceType::GOLD);
  // One frame is enough and the panel is not opened again: it must notice the new gold by itself.
  Step();
  EXPECT_TRUE(zoo->increaseMaxFoodButton->interactable);

  // A full feeder: fill is off, and says so.
  elephants->ForceAddAnimal();
  // An animal was added first because an empty pen also turns the fill button off; now the full
  // feeder is the only reason left.
  elephants->ForceFullFood();
  Step();
  EXPECT_FALSE(zoo->fillFoodButton->interactable);
  Tap(zoo->fillFoodButton);
  EXPECT_EQ(Message(), I18N::Get("TextFeederFull"));
}

TEST(CatchHints, EachHuntedSpeciesIsCaughtInItsOwnBiome) {
  EXPECT_STREQ(UIEnclosManager::CatchHintKey(ResourceType::ELEPHANT), "TextCatchInSavanna");
  EXPECT_STREQ(UIEnclosManager::CatchHintKey(ResourceType::POLARBEAR), "TextCatchInArctic");
  EXPECT_STREQ(UIEnclosManager::CatchHintKey(ResourceType::TREX), "TextCatchInJurassic");
  for (ResourceType species : AllResourceTypes()) {
    // Gold is the one resource type that is not caught. Each other one needs a hint key whose text
    // is not empty, so a newly added species without one fails here.
    if (species == ResourceType::GOLD) continue;
    EXPECT_FALSE(I18N::Get(UIEnclosManager::CatchHintKey(species)).empty()) << NameOf(species);
  }
}

}  // namespace
}  // namespace lumora
