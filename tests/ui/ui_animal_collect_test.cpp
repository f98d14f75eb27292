// The collect animation on the real HUD: the icon starts beside the caught animal's screen
// point (only sideways, within the spread), flies to its species' counter where the refreshed
// HUD draws it, and hides; a catch while it flies takes the icon over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/interface/hud.h"
#include "core/inventory_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/headless_fixture.h"
#include "ui/audio_manager.h"
#include "ui/ui_animal_collect.h"
#include "ui/ui_manager.h"

namespace lumora {
namespace {

class UIAnimalCollectTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    for (ResourceType type : AllResourceTypes())
      if (type != ResourceType::GOLD) Resources::Register(InventoryManager::AnimalSpritePath(type));
    engine().scenes().Register(1, "Biome", [](Scene& s) {
      s.Create("AudioManager")->AddComponent<AudioManager>();
      UIManager* ui = BuildHud(s);
      s.Create("InventoryManager")->AddComponent<InventoryManager>()->uiManager = ui;
      GameObject* eye = s.Create("Camera");
      eye->tag = "MainCamera";
      eye->transform.localPosition = {0.0f, 8.0f, -12.0f};
      eye->transform.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
      eye->AddComponent<Camera>();
    });
    engine().LoadSceneNow(1);
    ui = ActiveScene().FindObjectOfType<UIManager>();
    inventory = ActiveScene().FindObjectOfType<InventoryManager>();
    inventory->InitializeInventory();
    collect = FindObjectOfType<UIAnimalCollect>();
    ASSERT_TRUE(collect) << "the keeper finds it in the scene";
    Step();
  }

  // What the keeper hands over: the animal's position raised by one unit, through the camera.
  static glm::vec3 ScreenPointOf(glm::vec3 animal) {
    return Camera::main()->WorldToScreenPoint(animal + glm::vec3(0.0f, 1.0f, 0.0f));
  }
  // Where an element is drawn: the centre of its screen rectangle.
  static glm::vec2 DrawnCentre(GameObject* element) {
    glm::vec4 r = element->GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  }
  GameObject* Icon() const { return collect->animalUI.Get(); }
  GameObject* Counter(ResourceType type) const {
    return ui->panelAnimals->transform.Find(UIManager::AnimalCounterName(type))->gameObject();
  }

  UIManager* ui = nullptr;
  InventoryManager* inventory = nullptr;
  UIAnimalCollect* collect = nullptr;
};

TEST_F(UIAnimalCollectTest, TheIconIsMadeOnceAndWaitsHidden) {
  ASSERT_TRUE(Icon());
  EXPECT_EQ(Icon()->transform.parent(), &collect->transform());
  EXPECT_FALSE(Icon()->activeSelf());
  EXPECT_EQ(collect->transform().childCount(), 1u) << "one icon";
}

TEST_F(UIAnimalCollectTest, TheIconStartsBesideTheAnimalWithinTheSpreadNeverAboveOrBelow) {
  // The viewport is half the canvas's reference size: a spread taken as pixels, or an icon
  // placed in canvas units, shows here.
  ASSERT_FLOAT_EQ(Canvas::ScaleFactor(), 0.5f);
  glm::vec3 screen = ScreenPointOf({2.0f, 0.0f, 6.0f});
  float widest = 0.0f;
  for (uint64_t seed : {1u, 2u, 3u, 7u, 11u, 42u, 99u, 1234u}) {
    Random::InitState(seed);
    collect->AnimateUIAnimals(screen);
    ASSERT_TRUE(Icon()->activeSelf());
    glm::vec2 start = DrawnCentre(Icon());
    float sideways = (start.x - screen.x) / Canvas::ScaleFactor();  // in canvas units
    EXPECT_NEAR(start.y, screen.y, 0.01f) << "seed " << seed;
    EXPECT_LE(std::abs(sideways), collect->spread + 1e-3f) << "seed " << seed;
    widest = std::max(widest, std::abs(sideways));
  }
  EXPECT_GT(widest, collect->spread * 0.5f) << "the spread is used, not a fraction of it";
}

TEST_F(UIAnimalCollectTest, TheFirstAnimalOfASpeciesFliesToItsNewCounterAndHides) {
  inventory->GainResource(2, ResourceType::ELEPHANT);
  inventory->GainResource(1, ResourceType::LION);  // the first lion: its counter appears
  Step();                                          // the keeper starts it after the frame
  ASSERT_TRUE(Counter(ResourceType::LION)->activeInHierarchy());

  collect->SetSprite(InventoryManager::GetAnimalTypeSprite(ResourceType::LION));
  collect->SetTargetPosition(ui->GetAnimalPositionInInventory(ResourceType::LION));
  collect->AnimateUIAnimals(ScreenPointOf({-3.0f, 0.0f, 4.0f}));
  Image* picture = FindBelow(Icon(), UIAnimalCollect::PICTURE_NAME)->GetComponent<Image>();
  EXPECT_EQ(picture->picture, InventoryManager::GetAnimalTypeSprite(ResourceType::LION));

  StepSeconds(collect->minAnimDuration - 0.1);
  EXPECT_TRUE(Icon()->activeSelf()) << "still flying";
  ASSERT_TRUE(StepUntil([&] { return !Icon()->activeSelf(); }, 60));
  glm::vec2 landed = DrawnCentre(Icon());
  glm::vec2 counter = DrawnCentre(Counter(ResourceType::LION));
  EXPECT_NEAR(landed.x, counter.x, 0.5f);
  EXPECT_NEAR(landed.y, counter.y, 0.5f);
  EXPECT_GT(glm::distance(counter, DrawnCentre(Counter(ResourceType::ELEPHANT))), 1.0f)
      << "the lion's own place, not the first counter's";
}

TEST_F(UIAnimalCollectTest, ACatchWhileTheIconFliesTakesItOverUntilTheNewFlightEnds) {
  collect->minAnimDuration = collect->maxAnimDuration = 0.6f;
  collect->SetTargetPosition({100.0f, 900.0f, 0.0f});
  collect->AnimateUIAnimals({200.0f, 200.0f, 5.0f});
  StepSeconds(0.3);
  collect->AnimateUIAnimals({400.0f, 300.0f, 5.0f});
  EXPECT_NEAR(DrawnCentre(Icon()).y, 300.0f, 0.01f) << "restarted from the new animal";
  StepSeconds(0.45);  // past the first flight's end
  EXPECT_TRUE(Icon()->activeSelf()) << "the first flight's ending does not hide the second";
  StepSeconds(0.2);
  EXPECT_FALSE(Icon()->activeSelf());
  EXPECT_NEAR(DrawnCentre(Icon()).x, 100.0f, 0.01f);
  EXPECT_NEAR(DrawnCentre(Icon()).y, 900.0f, 0.01f);
}

}  // namespace
}  // namespace lumora
