// The keys' way into the open panel: Escape presses its close button, Space or Enter its main
// button; the open panel added last answers, and with none open the keys do nothing.
#include <gtest/gtest.h>

#include <string>

#include "content/interface/widgets.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "player/player_manager.h"
#include "support/headless_fixture.h"
#include "ui/panel_keys.h"
#include "ui/ui_manager.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

// Sends key presses through the input and checks which panel button answers. The first test
// registers two panels of its own with PanelKeys and has their buttons write to one string, so
// both the order and the number of answers can be compared. The second loads the game scene and
// checks that the keys reach real panels, following the animal counts and the keeper's phase. Both
// use Press, which runs two frames after the key so that results can be checked straight away.
class PanelKeysTest : public HeadlessFixture {
 protected:
  void Press(Key key) {
    input().PressKey(key);
    Step(2);
  }
};

TEST_F(PanelKeysTest, TheOpenPanelOnTopAnswersAndNoneOpenMeansNothing) {
  Scene& s = scene();
  s.BeginBuild();
  GameObject* canvas = UiCanvas(s, "Canvas", 10);
  auto* keys = canvas->AddComponent<PanelKeys>();
  std::string pressed;
  // Builds a hidden panel and registers it with the keys. The order of calls decides which panel
  // counts as on top, so "below" has to be made before "above".
  auto panel = [&](const char* name, bool withMain) {
    GameObject* p = UiStretched(s, name, canvas);
    auto* close = UiStretched(s, "Close", p)->AddComponent<Button>();
    close->onClick.Add([&pressed, p, name] {
      pressed += std::string(name) + ".close ";
      // Hiding the panel is what lets the next key reach the one under it.
      p->SetActive(false);
    });
    Button* main = nullptr;
    if (withMain) {
      main = UiStretched(s, "Main", p)->AddComponent<Button>();
      main->onClick.Add([&pressed, name] { pressed += std::string(name) + ".main "; });
    }
    // The main button is given as a function, which returns null for a panel that has none.
    keys->Add(p, close, [main]() -> Button* { return main; });
    p->SetActive(false);
    return p;
  };
  GameObject* below = panel("below", true);
  GameObject* above = panel("above", false);
  s.EndBuild();
  Step();

  for (Key k : {Key::Escape, Key::Space, Key::Enter}) Press(k);
  EXPECT_EQ(pressed, "") << "no panel open";

  below->SetActive(true);
  above->SetActive(true);
  Press(Key::Space);
  EXPECT_EQ(pressed, "") << "the panel on top has no main button; the one under it takes no key";
  Press(Key::Escape);
  EXPECT_EQ(pressed, "above.close ");
  // With "above" closed, "below" is the open panel added last, so Enter and Space both press its
  // main button.
  Press(Key::Enter);
  Press(Key::Space);
  EXPECT_EQ(pressed, "above.close below.main below.main ");
  below->transform.Find("Main")->gameObject()->GetComponent<Button>()->interactable = false;
  Press(Key::Space);
  EXPECT_EQ(pressed, "above.close below.main below.main ") << "a main button that is off takes no key";
  Press(Key::Escape);
  // The first Escape closed "below", so this one finds no open panel and adds nothing to the
  // string.
  Press(Key::Escape);
  EXPECT_EQ(pressed, "above.close below.main below.main below.close ");
}

TEST_F(PanelKeysTest, EscapeClosesTheZoosPanelsAndFreesTheKeeperAndSpaceAddsTheAnimal) {
  LoadGameScene(0);
  // The objects are looked up afresh at each check, since they may not exist yet; the test goes on
  // only once all of them report ready.
  ASSERT_TRUE(StepUntil([] {
    auto* game = FindObjectOfType<GameManager>();
    auto* keeper = FindObjectOfType<PlayerManager>();
    return game && game->isReady && WorldManager::instance && WorldManager::instance->initialized &&
           LoadingScreenManager::loaded && keeper && keeper->initialized;
  }));
  auto* keeper = FindObjectOfType<PlayerManager>();
  Enclos* elephants = nullptr;
  for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>())
    if (e->animalType == ResourceType::ELEPHANT) elephants = e;
  ASSERT_NE(elephants, nullptr);
  // Passing true lets the lookup find the panel while it is still hidden.
  UIEnclosManager* panel = ActiveScene().FindObjectOfType<UIEnclosManager>(true);
  ASSERT_NE(panel, nullptr);
  auto* inventory = FindObjectOfType<InventoryManager>();
  inventory->GainResource(1, ResourceType::ELEPHANT);

  // As the keeper walking in opens it.
  Collider* body = nullptr;
  // The enclosure is handed the keeper's collider on the Player layer directly, so the test need
  // not walk the keeper there.
  for (Collider* c : keeper->gameObject()->GetComponentsInChildren<Collider>())
    if (c->gameObject()->layer == Layer::Player) body = c;
  ASSERT_NE(body, nullptr);
  elephants->OnTriggerEnter(*body);
  Step();
  ASSERT_TRUE(panel->IsShown());
  ASSERT_NE(keeper->GetGamePhase(), GamePhase::NORMAL);
  // Counted after the panel opens, so the rise of one can only come from the key press; the one
  // elephant gained above leaves the inventory at 0.
  int animals = elephants->numberOfAnimals;
  Press(Key::Space);
  EXPECT_EQ(elephants->numberOfAnimals, animals + 1) << "the carried elephant went in";
  EXPECT_EQ(inventory->GetResourceAmmount(ResourceType::ELEPHANT), 0);

  Press(Key::Escape);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(keeper->GetGamePhase(), GamePhase::NORMAL) << "the keeper walks again";
  Press(Key::Escape);  // nothing open: nothing happens
  EXPECT_EQ(keeper->GetGamePhase(), GamePhase::NORMAL);

  // The travel panel and the settings answer Escape the same way.
  auto* hud = FindObjectOfType<UIManager>();
  ASSERT_NE(hud, nullptr);
  hud->OpenTravelPanel();
  Step();
  ASSERT_TRUE(hud->panelTravel->activeInHierarchy());
  ASSERT_NE(keeper->GetGamePhase(), GamePhase::NORMAL);
  Press(Key::Escape);
  EXPECT_FALSE(hud->panelTravel->activeInHierarchy());
  EXPECT_EQ(keeper->GetGamePhase(), GamePhase::NORMAL);
  hud->OnButtonSettingsClick();
  Step();
  ASSERT_TRUE(hud->panelSettings->activeInHierarchy());
  Press(Key::Escape);
  EXPECT_FALSE(hud->panelSettings->activeInHierarchy());
}

}  // namespace
}  // namespace lumora
